#!/usr/bin/env bash
# f3d renders the glTF binary file of one headspan (gaps 3/8/5, so that the view from behind
# is the mirror image) from the front and from behind, and each must match its picture in
# renders/; a copy with a one-sided material must fail the view from behind, where every face
# shows its back. Runs under an X server (scripts/with-xvfb.sh). With DRAHTOLIN_RENDERS_NEW=1
# it writes the pictures instead, which are then looked at and committed.
#   renders.sh CLI WORKDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=$1
work=$2
"$cli" --decimal-separator=, --no-hints --gaps=3/8/5 --glb="$work/Quertragwerk.glb"
node "$here/one_sided.mjs" "$work/Quertragwerk.glb" "$work/einseitig.glb"
# The camera on the axis through the middle of the span at 8,5 m, 26 m in front and behind.
render() {
  local file=$1 side=$2 picture=$3
  shift 3
  timeout 60 f3d --resolution=1000,500 --camera-position=0,8.5,$((side * 26)) \
    --camera-focal-point=0,8.5,0 --camera-view-up=0,1,0 "$@" "$file" 2>&1
}
if [ "${DRAHTOLIN_RENDERS_NEW:-}" = 1 ]; then
  render "$work/Quertragwerk.glb" 1 vorn --output="$here/renders/vorn.png"
  render "$work/Quertragwerk.glb" -1 hinten --output="$here/renders/hinten.png"
  exit 0
fi
status=0
for view in "1 vorn" "-1 hinten"; do
  read -r side picture <<<"$view"
  if render "$work/Quertragwerk.glb" "$side" "$picture" --ref="$here/renders/$picture.png" \
      --output="$work/$picture.png" >"$work/$picture.log"; then
    echo "f3d: $picture wie renders/$picture.png"
  else
    echo "f3d: $picture weicht von renders/$picture.png ab:" >&2
    cat "$work/$picture.log" >&2
    status=1
  fi
done
if render "$work/einseitig.glb" -1 hinten --ref="$here/renders/hinten.png" \
    --output="$work/einseitig-hinten.png" >"$work/einseitig.log"; then
  echo "f3d: die einseitige Kopie zeigt sich von hinten, der Vergleich beweist nichts" >&2
  status=1
else
  echo "f3d: die einseitige Kopie fehlt von hinten, wie sie soll"
fi
exit $status
