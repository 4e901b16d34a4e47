#!/bin/bash
# Installs the build into a fresh prefix and checks that a desktop finds the reader there: the
# executable with the library it loads, the launcher entry and software-centre description (both
# accepted by their validators), the icon at every size and the session bus's service file that
# starts the executable by the application id, all under that id.
set -euo pipefail

build=$1
id=com.norvath.velarin
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
    bin/velarin
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/dbus-1/services/$id.service
    share/icons/hicolor/scalable/apps/$id.svg
)
for size in 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/$id.png"); done
for file in "${expected[@]}"; do [ -s "$prefix/$file" ] || fail "not installed: $file"; done
[ -x "$prefix/bin/velarin" ] || fail "bin/velarin is not executable"
# The reader's own library lies in a private folder that the executable finds by itself.
libraries=$(ldd "$prefix/bin/velarin")
if missing=$(grep 'not found' <<<"$libraries"); then fail "bin/velarin does not find: $missing"; fi
grep -q "$prefix/.*/velarin/libvelarin_core.so" <<<"$libraries" ||
    fail "bin/velarin does not load the library installed beside it"

for size in 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
    [ -s "$png" ] || continue
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    actual=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
    [ "$actual" = "${size}x$size" ] || fail "the $size pixel icon is $actual"
done

desktop=$prefix/share/applications/$id.desktop
output=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$output" ] ||
    fail "desktop-file-validate: $output"
grep -qx "Icon=$id" "$desktop" || fail "the launcher entry does not name the icon $id"
grep -qx "Exec=velarin" "$desktop" || fail "the launcher entry does not start velarin"
grep -qx "DBusActivatable=true" "$desktop" || fail "the launcher entry is not D-Bus activatable"

# The bus starts the executable of this prefix, under the name the launcher entry is called by.
service=$prefix/share/dbus-1/services/$id.service
grep -qx "Name=$id" "$service" || fail "the service file does not own $id"
grep -qx "Exec=$prefix/bin/velarin" "$service" ||
    fail "the service file does not start $prefix/bin/velarin: $(grep Exec= "$service")"

metainfo=$prefix/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli rejects $metainfo"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the description does not launch $id.desktop"

[ "$failures" -eq 0 ] || exit 1
echo "installed files: all present and valid"
