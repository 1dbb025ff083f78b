#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a desktop would see it: the
# launcher entry, the metainfo and the icons validate, the manual page matches --help, and the
# installed game runs from another folder with the checkout's assets out of sight.
#   install_test.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail
src=$1 build=$2 version=$3
id=org.starlane.Starlane
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
bin=$prefix/bin/starlane
data=$prefix/share/starlane
[ -x "$bin" ] || fail "no $bin"
[ -f "$data/scenes/build.json" ] && [ -f "$data/input/bindings.json" ] || fail "no game data in $data"

# A path to the checkout's data in the binary would let a broken lookup find the source assets.
# (A sanitizer build also names its source files for its reports; tools/check-package.sh checks
# that the release binary names none.)
for p in "$src/assets" "$build/share"; do
  ! grep -aqF "$p" "$bin" || fail "the installed binary holds the path $p"
done

[ "$("$bin" --version | head -n1)" = "starlane $version" ] || fail "--version says: $("$bin" --version)"

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" || { cat "$work/appstream.txt"; fail "appstreamcli refused $metainfo"; }
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo launches no $id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
! grep -l '@[A-Z_]*@' "$metainfo" "$prefix/share/doc/starlane/copyright" || fail "a packaging file kept a @VARIABLE@"
# Each screenshot is a picture of the source tree at the path its URL names, of the size it states.
python3 - "$metainfo" "$src" <<'PY' || fail "metainfo screenshots"
import re, struct, sys, pathlib
xml, src = open(sys.argv[1]).read(), pathlib.Path(sys.argv[2])
shots = re.findall(r'<image type="source" width="(\d+)" height="(\d+)">([^<]+)</image>', xml)
assert len(shots) >= 2, 'fewer than two screenshots'
for w, h, url in shots:
    assert url.startswith('https://'), url
    rel = url.split('/packaging/screenshots/', 1)
    assert len(rel) == 2, f'{url} is not a committed screenshot'
    png = (src / 'packaging' / 'screenshots' / rel[1]).read_bytes()
    assert png[:8] == b'\x89PNG\r\n\x1a\n', f'{rel[1]} is no PNG'
    assert struct.unpack('>II', png[16:24]) == (int(w), int(h)), f'{rel[1]} is not {w}x{h}'
PY
[ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
python3 - "$prefix/share/icons/hicolor" "$id" <<'PY' || fail "icon sizes"
import struct, sys, pathlib
root, app = pathlib.Path(sys.argv[1]), sys.argv[2]
sizes = sorted(p.name for p in root.iterdir() if p.name != 'scalable')
assert sizes, 'no PNG icons'
for d in sizes:
    png = (root / d / 'apps' / (app + '.png')).read_bytes()
    w, h = struct.unpack('>II', png[16:24])
    assert png[:8] == b'\x89PNG\r\n\x1a\n' and f'{w}x{h}' == d, f'{d}/{app}.png is {w}x{h}'
PY

"$src/tools/make_man.sh" "$bin" "$work/starlane.6"
diff -u "$src/packaging/starlane.6" "$work/starlane.6" ||
  fail "packaging/starlane.6 does not match --help; run tools/make_man.sh on a fresh build"

# Run from elsewhere. A private mount hides the checkout's assets (the build tree's
# share/starlane points into them); without the right to mount, the path check above stands in.
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
run=(env -u STARLANE_DATA_DIR SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/home"
  XDG_CONFIG_HOME="$work/config" "$bin" --headless --frames 20 --scene Level1 --screenshot "$work/shot.png"
  --log "$work/run.log")
if unshare -m true 2>/dev/null; then
  unshare -m sh -c 'mount -t tmpfs tmpfs "$0" && [ -z "$(ls -A "$0")" ] && exec "$@"' "$src/assets" "${run[@]}" ||
    { cat "$work/run.log" 2>/dev/null; fail "the installed game did not run"; }
else
  echo "note: cannot mount privately here; the source assets stay visible" >&2
  "${run[@]}" || { cat "$work/run.log" 2>/dev/null; fail "the installed game did not run"; }
fi
[ -s "$work/shot.png" ] || fail "no screenshot from the installed game"
if grep -q "no font\|cannot open" "$work/run.log"; then cat "$work/run.log"; fail "fonts missing"; fi
echo "the installed game ran from another folder"
