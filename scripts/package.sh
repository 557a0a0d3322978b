#!/usr/bin/env bash
# Builds the Debian package build-package/drahtolin_<version>_<arch>.deb with CPack and tries
# it as a user would get it: lintian finds no error, the desktop entry validates, apt-get
# installs it with its dependencies, drahtolin-cli from PATH writes the golden file byte for
# byte and the window starts; then the system is left as it was: a drahtolin that was
# installed before is put back (repacked from the installed files with dpkg-repack, as it may
# have come from no archive), otherwise the package is purged again. Needs root or sudo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-package
umask 022

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
apt_get() {
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=900 "$@"
}

# The build's packages and the tools that build and check the package.
bash "$root/scripts/install-deps.sh" lintian desktop-file-utils dpkg-dev file binutils gzip \
  man-db dpkg-repack

# Debian's own compiler and linker flags (hardening included), as a Debian build uses them;
# build type None adds no flags of its own on top.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_STRIP="$root/packaging/strip-for-debian.sh" \
  -DDRAHTOLIN_WINDOW=ON -DBUILD_TESTING=OFF -DDRAHTOLIN_BENCH=OFF >/dev/null
cmake --build "$build" -j"${DRAHTOLIN_JOBS:-$(nproc)}"
rm -f "$build"/drahtolin_*.deb
(cd "$build" && cpack -G DEB)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb=$build/drahtolin_${version}_${arch}.deb
[ -f "$deb" ] || { echo "package.sh: $deb fehlt" >&2; exit 1; }
changelog_version=$(dpkg-parsechangelog -l "$root/packaging/changelog" -S Version)
if [ "$changelog_version" != "$version" ]; then
  echo "package.sh: packaging/changelog nennt $changelog_version, das Projekt $version" >&2
  exit 1
fi
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

echo "== lintian" >&2
lintian --fail-on error --display-info "$deb"
echo "== desktop-file-validate" >&2
desktop-file-validate "$root/packaging/drahtolin.desktop"

# A drahtolin that the user installed is kept as a package of its own files, to be put back.
previous=$(mktemp -d)
chmod 755 "$previous"
previous_deb=
previous_version=
previous_auto=0
if dpkg-query -W -f='${Status}' drahtolin 2>/dev/null | grep -q 'ok installed'; then
  previous_version=$(dpkg-query -W -f='${Version}' drahtolin)
  echo "== drahtolin $previous_version ist installiert: gesichert" >&2
  (cd "$previous" && "${sudo_cmd[@]}" dpkg-repack drahtolin >/dev/null)
  previous_deb=$(find "$previous" -name 'drahtolin_*.deb' -print -quit)
  [ -n "$previous_deb" ] || { echo "package.sh: dpkg-repack drahtolin schlug fehl" >&2; exit 1; }
  apt-mark showauto drahtolin | grep -qx drahtolin && previous_auto=1
fi

# From here on the package is installed: put back what was there however the checks end.
installed=0
restore_system() {
  if [ "$installed" -eq 1 ]; then
    if [ -n "$previous_deb" ]; then
      apt_get install -y --allow-downgrades --no-install-recommends "$previous_deb" >/dev/null
      [ "$previous_auto" -eq 0 ] || "${sudo_cmd[@]}" apt-mark auto drahtolin >/dev/null
    else
      apt_get purge -y drahtolin >/dev/null
    fi
    installed=0
  fi
  "${sudo_cmd[@]}" rm -rf "$previous"
}
trap restore_system EXIT
echo "== apt-get install $deb" >&2
installed=1
apt_get install -y --allow-downgrades --no-install-recommends "$deb"

# PATH is the system's own, so that the installed programs run, not those of a build folder.
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
[ "$(command -v drahtolin-cli)" = /usr/bin/drahtolin-cli ]
[ "$(command -v drahtolin)" = /usr/bin/drahtolin ]
drahtolin-cli --version
work=$(mktemp -d)
trap 'rm -rf "$work"; restore_system' EXIT
(cd "$work" && drahtolin-cli --decimal-separator=, --gaps=5/10/5 --output=Gaps5_10_5.qvlobj)
cmp "$work/Gaps5_10_5.qvlobj" "$root/tests/generator/data/Gaps5_10_5.qvlobj"
# The window starts with the libraries that the package's dependencies pull in: still
# running after a few seconds on Qt's offscreen platform means it came up.
status=0
XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=offscreen timeout 5 drahtolin || status=$?
if [ "$status" -ne 124 ]; then
  echo "package.sh: drahtolin endete beim Start mit Status $status" >&2
  exit 1
fi
gzip -dc /usr/share/man/man1/drahtolin-cli.1.gz | grep -q '^\.TH DRAHTOLIN-CLI 1'

echo "== apt-get purge drahtolin" >&2
apt_get purge -y drahtolin
if dpkg-query -W -f='${Status}' drahtolin 2>/dev/null | grep -q 'ok installed'; then
  echo "package.sh: drahtolin ist nach dem Entfernen noch installiert" >&2
  exit 1
fi
# What was there before comes back, or nothing does.
if [ -n "$previous_deb" ]; then
  echo "== drahtolin wie vorher: $(basename "$previous_deb")" >&2
  restore_system
  if [ "$(dpkg-query -W -f='${Version}' drahtolin 2>/dev/null)" != "$previous_version" ]; then
    echo "package.sh: das vorher installierte drahtolin $previous_version ist nicht zurück" >&2
    exit 1
  fi
else
  installed=0
fi
echo "package.sh: $deb ($(stat -c %s "$deb") Byte) geprüft" >&2
