#!/bin/bash
# Builds the Debian package from the build directory, checks it with lintian (no errors, no
# warnings; the report is saved beside the screenshots), unpacks it into an empty root and starts
# the unpacked executable in a fresh home under Xvfb with openbox: the first start copies the
# content database and shows the window, with nothing taken from the build or source tree.
set -euo pipefail

build=$(realpath "$1")
screenshots=${2:-$PWD/deb_package}
cpack=${3:-cpack}
bundled_database=$(realpath "$(dirname "$0")/../../assets/databases/main.db")
app=/nonexistent # set once the package is unpacked
source "$(dirname "$0")/x11_session.sh"
id=com.norvath.velarin

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { tail -20 "$work/cpack.log" >&2; fail "cpack could not build the package"; }
debs=("$work"/package/velarin_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one velarin_*.deb, found: ${debs[*]}"
deb=${debs[0]}

# Informational tags and overrides are fine; errors and warnings are not.
lintian --tag-display-limit 0 "$deb" >"$screenshots/lintian.txt" 2>"$work/lintian.err" ||
    { cat "$screenshots/lintian.txt" "$work/lintian.err" >&2; fail "lintian did not finish"; }
if grep -E '^[EW]: ' "$screenshots/lintian.txt" >&2; then fail "lintian reports the lines above"; fi
echo "lintian: $(wc -l <"$screenshots/lintian.txt") lines, no errors or warnings"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6quick6 libgstreamer1.0-0 libqcoro6core0 libsqlite3-0 qml6-module-qtquick \
    qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-window \
    qt6-qpa-plugins libqt6svg6 gstreamer1.0-plugins-good fonts-noto-cjk; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "the package does not depend on $package"
done

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for file in ./usr/bin/velarin ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$id.svg \
    ./usr/share/icons/hicolor/256x256/apps/$id.png ./usr/share/dbus-1/services/$id.service; do
    grep -qx "$file" <<<"$contents" || fail "the package lacks $file"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
app=$root/usr/bin/velarin
grep -qx "Exec=/usr/bin/velarin" "$root/usr/share/dbus-1/services/$id.service" ||
    fail "the session bus would not start /usr/bin/velarin"
search_paths=$(readelf -d "$app" | grep -E 'R(UN)?PATH' || true)
if grep -qF -e "$build" -e "$(dirname "$bundled_database")" <<<"$search_paths"; then
    fail "the packaged executable searches the build tree for libraries: $search_paths"
fi

# Start from inside the unpacked root, away from the build directory.
cd "$root"
start_app first
wait_for 20 "the application window" app_window 1024x768
echo "window: $(app_geometry)"
wait_for 20 "the recorded content version" grep -q '"app-mainDBVersion": 2' "$data_dir/settings.json"
cmp -s "$data_dir/main.db" "$bundled_database" || fail "main.db is not the bundled database"
# Qt hands a scalable icon to the window manager at 16 to 128 pixels; without one the window only
# gets a 48 pixel stand-in.
icon=$(xprop -id "$(app_window_id)" _NET_WM_ICON)
grep -q 'Icon (128 x 128)' <<<"$icon" || fail "the window carries no application icon"
sleep 1
shot first_start
stop_app
echo "1 passed, 0 failed"
