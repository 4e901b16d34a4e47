#!/bin/sh
# Renders the bitmaps drawn from our SVG sources with Qt's own SVG renderer: the publisher's logo,
# assets/images/norvath.png (128 x 128), and the application icon, assets/images/velarin_<size>.png
# at the sizes the desktop installs. Run it again after changing either SVG.
set -eu
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
g++ -std=c++17 -fPIC tools/images/render_svg.cpp -o "$work/render_svg" \
    $(pkg-config --cflags --libs Qt6Svg Qt6Gui)
export QT_QPA_PLATFORM=offscreen
"$work/render_svg" assets/images/norvath.svg assets/images/norvath.png 128
for size in 48 64 128 256; do
    "$work/render_svg" assets/images/velarin.svg "assets/images/velarin_$size.png" "$size"
done
