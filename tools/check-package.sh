#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it with apt-get into a fresh
# Debian 12 root (debootstrap, not this machine) and starts the installed game headless the way
# its launcher entry does. Needs root (debootstrap and chroot) and a Debian mirror.
#
#   tools/check-package.sh
#
#   STARLANE_MIRROR   Debian mirror for the root (default: the first one in apt's sources here)
#   STARLANE_ROOTS    where the roots are kept (default: build/debian12); a pristine root is
#                     bootstrapped once and copied afresh for every run
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/setup-common.sh"
[ "$(id -u)" = 0 ] || { echo "check-package.sh needs root (debootstrap, chroot)" >&2; exit 1; }
starlane_install_packages debootstrap dpkg-dev lintian

step() { printf '\n== %s\n' "$*"; }

step "building the package"
deb=$("$root/tools/package.sh" | tail -n1)
echo "$deb"
dpkg-deb --field "$deb" Package Version Depends Installed-Size

step "lintian"
lintian --fail-on error --display-level '>=warning' "$deb" && echo "lintian: no errors"

# The first mirror of apt's sources here (deb822 "URIs:" or one-line "deb URL ..."), not the security one.
apt_mirror() {
  cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
    sed -n 's/^URIs: *\([^ ]*\).*/\1/p; s/^deb \(\[[^]]*\] \)\{0,1\}\(http[^ ]*\) .*/\2/p' |
    grep -v security | head -n1 || true
}
mirror=${STARLANE_MIRROR:-$(apt_mirror)}
[ -n "$mirror" ] || { echo "no Debian mirror known; set STARLANE_MIRROR" >&2; exit 1; }
roots=${STARLANE_ROOTS:-$root/build/debian12}
pristine=$roots/pristine
fresh=$roots/run
mkdir -p "$roots"
if [ ! -x "$pristine/usr/bin/apt-get" ]; then
  step "bootstrapping Debian 12 (bookworm, minbase) from $mirror"
  rm -rf "$pristine"
  debootstrap --variant=minbase bookworm "$pristine" "$mirror" >"$roots/debootstrap.log" 2>&1 ||
    { tail -n 20 "$roots/debootstrap.log"; echo "debootstrap could not build a root from $mirror" >&2; exit 1; }
fi

step "a fresh root"
rm -rf "$fresh"
cp -a "$pristine" "$fresh"
cp /etc/resolv.conf "$fresh/etc/resolv.conf"
cp "$deb" "$fresh/tmp/"
mount -t proc proc "$fresh/proc"
trap 'umount "$fresh/proc" 2>/dev/null || true' EXIT
in_root() { chroot "$fresh" env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games:/usr/sbin:/sbin HOME=/root LANG=C.UTF-8 "$@"; }
in_root dpkg-query -W starlane 2>/dev/null && { echo "the fresh root already has starlane" >&2; exit 1; }
echo "Debian $(cat "$fresh/etc/debian_version"), $(in_root dpkg-query -W -f='.\n' | wc -l) packages"

step "apt-get install ./$(basename "$deb")"
in_root apt-get update -qq
in_root sh -c "cd /tmp && DEBIAN_FRONTEND=noninteractive apt-get install -y -q ./$(basename "$deb")" | tail -n 4
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\n' starlane fonts-dejavu-core libsdl2-2.0-0 \
  libsdl2-ttf-2.0-0 libbox2d2 libfontconfig1

step "the installed package"
in_root dpkg -L starlane | grep -E 'games/|\.desktop$|metainfo|/apps/|man6|doc/' 
if grep -aqF "$root/" "$fresh/usr/games/starlane"; then echo "the installed binary holds a path of $root" >&2; exit 1; fi
file_out=$(in_root sh -c 'od -An -c -N4 /usr/games/starlane' | tr -d ' ')
echo "binary: ${file_out}, $(stat -c %s "$fresh/usr/games/starlane") bytes, symbols: $(
  readelf -S "$fresh/usr/games/starlane" | grep -c '\.symtab\|\.debug' || true) debug/symbol sections"

step "starting it as the launcher entry does (headless)"
exec_line=$(sed -n 's/^Exec=//p' "$fresh/usr/share/applications/org.starlane.Starlane.desktop")
echo "Exec=$exec_line"
in_root sh -c "mkdir -p /tmp/player && cd /tmp/player && HOME=/tmp/player SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  $exec_line --version && HOME=/tmp/player SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  $exec_line --headless --frames 300 --scene Level1 --screenshot /tmp/player/shot.png --log /tmp/player/run.log"
echo "exit code 0; log:"
sed 's/^/  /' "$fresh/tmp/player/run.log" | tail -n 5
cp "$fresh/tmp/player/shot.png" "$roots/installed-game.png"
echo "screenshot of the installed game: $roots/installed-game.png"
[ -s "$fresh/tmp/player/.local/share/starlane/prefs.json" ] && echo "save written: ~/.local/share/starlane/prefs.json"
step "done"
