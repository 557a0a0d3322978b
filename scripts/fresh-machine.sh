#!/usr/bin/env bash
# What a new machine sees: the README's two commands and then CI, in a fresh Debian 12 root
# (minbase, made with debootstrap from this machine's own Debian mirror), as root with no LANG,
# from a clone of the current commit in a private folder (mode 700). Needs root.
#
# The pristine root is made once and kept as a tarball in the cache folder
# (DRAHTOLIN_FRESH_CACHE, default /var/cache/drahtolin-fresh), beside the packages that runs
# downloaded, so that a rerun need not fetch them again; every run unpacks a new root and
# removes it afterwards. The run happens in namespaces of its own: its mounts (proc, sys, dev,
# dev/pts, tmp) and processes end with it, however it ends, and its network is one of its own
# (slirp4netns), so that its X servers and ports meet nobody else's on this machine. The log
# is build-fresh/run.log.
# DRAHTOLIN_FRESH_KEEP=1 keeps the root (its path is in the log) for a look afterwards.
set -euo pipefail

if [ "${1:-}" = --inside ]; then
  # --- In the run's own mount and process namespaces: mount, run, unmount --------------
  fresh=$2
  checkout=$3
  [ "$$" -eq 1 ] || { echo "fresh-machine.sh: kein eigener Prozessraum" >&2; exit 1; }
  unmount() {
    # Whatever the run left behind in this process namespace ends before the unmounting.
    kill -KILL -1 2>/dev/null || true
    sleep 1
    for mounted in tmp dev/pts dev sys proc; do
      if mountpoint -q "$fresh/$mounted"; then
        umount -R "$fresh/$mounted" || umount -R -l "$fresh/$mounted"
      fi
    done
  }
  trap unmount EXIT
  for _ in $(seq 300); do
    ip -o -4 addr show dev tap0 2>/dev/null | grep -q inet && break
    sleep 0.1
  done
  ip -o -4 addr show dev tap0 | grep -q inet || { echo "fresh-machine.sh: kein Netz" >&2; exit 1; }
  mount --make-rprivate /
  mount -t proc proc "$fresh/proc"
  mount -t sysfs sysfs "$fresh/sys"
  # A /dev of its own: the machine's device nodes bound one by one, nothing else shared.
  mount -t tmpfs -o mode=755 tmpfs "$fresh/dev"
  for node in null zero full random urandom tty; do
    touch "$fresh/dev/$node"
    mount --bind "/dev/$node" "$fresh/dev/$node"
  done
  mkdir "$fresh/dev/pts" "$fresh/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$fresh/dev/pts"
  mount -t tmpfs -o mode=1777 tmpfs "$fresh/dev/shm"
  ln -s pts/ptmx "$fresh/dev/ptmx"
  ln -s /proc/self/fd "$fresh/dev/fd"
  ln -s /proc/self/fd/0 "$fresh/dev/stdin"
  ln -s /proc/self/fd/1 "$fresh/dev/stdout"
  ln -s /proc/self/fd/2 "$fresh/dev/stderr"
  mount -t tmpfs -o mode=1777 tmpfs "$fresh/tmp"
  # The README's first command starts the window, which on a machine without a display says
  # so in one line and exits with 1; the build before it must have succeeded.
  script='
    cd "$1"
    echo "== bash scripts/run.sh (ohne Bildschirm: eine Zeile, Status 1)"
    start=$SECONDS
    status=0
    bash scripts/run.sh >/tmp/run.log 2>&1 || status=$?
    tail -n 1 /tmp/run.log
    if [ "$status" -ne 1 ] || [ ! -x build/qt/drahtolin ]; then
      cat /tmp/run.log
      echo "fresh-machine: scripts/run.sh endet mit $status" >&2
      exit 1
    fi
    echo "== scripts/run.sh: $((SECONDS - start)) s"
    start=$SECONDS
    echo "== bash scripts/test.sh"
    bash scripts/test.sh
    echo "== scripts/test.sh: $((SECONDS - start)) s"
    start=$SECONDS
    echo "== CI=true bash .ci/run"
    CI=true bash .ci/run
    echo "== .ci/run: $((SECONDS - start)) s"
  '
  chroot "$fresh" /usr/bin/env -i HOME=/root \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -euo pipefail -c "$script" fresh-machine "$checkout"
  exit
fi

root=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "fresh-machine.sh: nur als root" >&2; exit 1; }
cache=${DRAHTOLIN_FRESH_CACHE:-/var/cache/drahtolin-fresh}
logs=$root/build-fresh
mkdir -p "$cache/archives" "$cache/runs" "$logs"
# Every line with the time it came, so that the log shows how long each step took.
exec > >(while IFS= read -r line || [ -n "$line" ]; do printf '%(%T)T %s\n' -1 "$line"; done |
  tee "$logs/run.log") 2>&1
start=$SECONDS
commit=$(git -C "$root" rev-parse HEAD)
echo "== Commit $commit"

# --- The mirror of this machine's Debian 12 sources ---------------------------------------
mirror_of_sources() {
  local list
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    awk '$1 == "deb" { i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                       if ($(i + 1) == "bookworm") { print $i; exit } }' "$list"
  done
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] || continue
    awk 'BEGIN { RS = "" }
         { uri = ""; suite = 0; deb = 0; off = 0
           n = split($0, lines, "\n")
           for (j = 1; j <= n; j++) {
             line = lines[j] " "
             if (line ~ /^Types:.*[ \t]deb[ \t]/) deb = 1
             if (line ~ /^Suites:.*[ \t]bookworm[ \t]/) suite = 1
             if (line ~ /^Enabled:[ \t]*no/) off = 1
             if (line ~ /^URIs:/ && uri == "") { split(lines[j], f, /[ \t]+/); uri = f[2] }
           }
           if (deb && suite && !off && uri != "") { print uri; exit } }' "$list"
  done
}
mirror=$(mirror_of_sources | head -n 1)
[ -n "$mirror" ] || { echo "fresh-machine.sh: keine Debian-12-Quelle in /etc/apt" >&2; exit 1; }

# --- The pristine root, made once --------------------------------------------------------
bash "$root/scripts/install-deps.sh" debootstrap slirp4netns iproute2 git
tarball=$cache/bookworm-minbase.tar
if [ ! -f "$tarball" ]; then
  echo "== debootstrap --variant=minbase bookworm $mirror"
  made=$(mktemp -d "$cache/runs/debootstrap.XXXXXX")
  debootstrap --variant=minbase bookworm "$made" "$mirror"
  tar -C "$made" --numeric-owner -cf "$tarball.part" .
  rm -rf --one-file-system "$made"
  mv "$tarball.part" "$tarball"
fi

# --- A new root from it, with the clone in a private folder -------------------------------
fresh=$(mktemp -d "$cache/runs/root.XXXXXX")
network=
remove_root() {
  local status=$?
  if [ -n "$network" ]; then
    kill "$network" 2>/dev/null || true
  fi
  # The namespaces took their mounts with them; should one be left, the root stays.
  if grep -q " $fresh/" /proc/self/mountinfo; then
    echo "fresh-machine.sh: unter $fresh ist noch etwas eingehängt; bleibt stehen" >&2
  else
    # Packages that the run downloaded, for the next run (hard links, no copies).
    find "$fresh/var/cache/apt/archives" -maxdepth 1 -name '*.deb' \
      -exec cp -n -l -t "$cache/archives" {} + 2>/dev/null || true
    if [ "${DRAHTOLIN_FRESH_KEEP:-0}" = 1 ]; then
      echo "== Die Wurzel bleibt: $fresh"
    else
      rm -rf --one-file-system "$fresh"
    fi
  fi
  echo "== fresh-machine.sh: Status $status nach $((SECONDS - start)) s"
}
trap remove_root EXIT
tar -C "$fresh" --numeric-owner -xpf "$tarball"
# mktemp made the folder for root alone; as the system's root it is open to all.
chmod 755 "$fresh"
# slirp4netns answers name lookups at 10.0.2.3 with this machine's own resolver.
echo "nameserver 10.0.2.3" >"$fresh/etc/resolv.conf"
printf '127.0.0.1 localhost\n::1 localhost ip6-localhost ip6-loopback\n' >"$fresh/etc/hosts"
# Certificate authorities that this machine's administrator added (a proxy's, say) are this
# machine's network as much as its resolver: ca-certificates takes them up when installed.
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
  mkdir -p "$fresh/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$fresh/usr/local/share/ca-certificates/"
fi
find "$cache/archives" -maxdepth 1 -name '*.deb' \
  -exec cp -n -l -t "$fresh/var/cache/apt/archives" {} + 2>/dev/null || true
private=$(mktemp -d "$fresh/root/ci.XXXXXX")
chmod 700 "$private"
git clone --quiet --no-hardlinks "$root" "$private/drahtolin"
git -C "$private/drahtolin" checkout --quiet --detach "$commit"
checkout=${private#"$fresh"}/drahtolin

unshare --net --mount --pid --fork --kill-child bash "$0" --inside "$fresh" "$checkout" &
inside=$!
# The network goes into the run's namespace once it has one, never into this machine's.
own=$(readlink /proc/self/ns/net)
theirs=
for _ in $(seq 200); do
  theirs=$(readlink "/proc/$inside/ns/net" 2>/dev/null || true)
  [ -n "$theirs" ] && [ "$theirs" != "$own" ] && break
  sleep 0.05
done
if [ -z "$theirs" ] || [ "$theirs" = "$own" ]; then
  kill "$inside" 2>/dev/null || true
  echo "fresh-machine.sh: kein eigener Netzraum" >&2
  exit 1
fi
slirp4netns --configure --mtu=65520 --disable-host-loopback "$inside" tap0 \
  >"$logs/slirp4netns.log" 2>&1 &
network=$!
status=0
wait "$inside" || status=$?
kill "$network" 2>/dev/null || true
wait "$network" 2>/dev/null || true
exit "$status"
