#!/usr/bin/env bash
# Imports the OBJ files of a build's drahtolin-cli ($1, default build/) into Debian's Blender
# (3.4, package blender) and checks each against the object file of the same run: twice its
# faces (each face stands forwards and backwards), one object per kind of strip, and its
# bounding box, where Blender's importer turns the file's y up into its own z up. For N = 1,
# 8, 9 and 21. Outside CI: Blender is large, so it is installed only by hand
# (apt-get install blender); without it the script says so and ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cli=$build/cli/drahtolin-cli
if ! command -v blender >/dev/null; then
  echo "blender-check: blender fehlt (apt-get install blender)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in 1 8 9 21; do
  gaps=3,5
  for ((k = 2; k <= n; ++k)); do gaps+="/$((k % 2 == 0 ? 4 : 3)),5"; done
  "$cli" --decimal-separator=, --no-hints --gaps="$gaps" --output="$work/n$n.qvlobj" --obj="$work/n$n.obj"
done
cat >"$work/check.py" <<'PYTHON'
import re
import sys

import bpy

work = sys.argv[sys.argv.index("--") + 1]
failed = False
for n in (1, 8, 9, 21):
    with open(f"{work}/n{n}.qvlobj", encoding="latin-1") as source:
        text = source.read()
    points = [(float(x), float(y)) for x, y in re.findall(r'Vekt="([^;]+);([^;]+);0"', text)]
    faces = len(re.findall(r"<Flaeche>", text))
    bpy.ops.wm.read_factory_settings(use_empty=True)
    # 3.4's importer (File > Import > Wavefront) keeps the groups as vertex groups.
    bpy.ops.wm.obj_import(filepath=f"{work}/n{n}.obj", import_vertex_groups=True)
    meshes = [o for o in bpy.context.scene.objects if o.type == "MESH"]
    polygons = sum(len(o.data.polygons) for o in meshes)
    corners = [o.matrix_world @ v.co for o in meshes for v in o.data.vertices]
    low = [min(c[i] for c in corners) for i in range(3)]
    high = [max(c[i] for c in corners) for i in range(3)]
    want_low = (min(p[0] for p in points), 0.0, min(p[1] for p in points))
    want_high = (max(p[0] for p in points), 0.0, max(p[1] for p in points))
    box_ok = all(abs(a - b) <= 1e-5 * max(1.0, abs(b)) for a, b in
                 zip(low + high, list(want_low) + list(want_high)))
    kinds = ["Quertragseil", "oberes Richtseil", "unteres Richtseil"] + (["Hänger"] if n > 1 else [])
    groups = sorted(g.name for o in meshes for g in o.vertex_groups)
    names_ok = groups == sorted(kinds)
    ok = polygons == 2 * faces and box_ok and names_ok
    failed = failed or not ok
    print(f"N = {n}: {'gut' if ok else 'FALSCH'}: Gruppen {', '.join(groups)}; {polygons} Flächen "
          f"(Objektdatei {faces}), Quader von ({low[0]:.6f}, {low[1]:.6f}, {low[2]:.6f}) "
          f"bis ({high[0]:.6f}, {high[1]:.6f}, {high[2]:.6f})")
sys.exit(1 if failed else 0)
PYTHON
status=0
timeout 300 blender --background --factory-startup --python-exit-code 1 \
  --python "$work/check.py" -- "$work" >"$work/blender.log" 2>&1 || status=$?
grep -E '^N = |Error|Traceback' "$work/blender.log" || true
exit "$status"
