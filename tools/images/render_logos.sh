#!/bin/sh
# Renders the publisher's logo, assets/images/norvath.png (128 x 128), from its SVG source with
# Qt's own SVG renderer. Run it again after replacing assets/images/norvath.svg.
set -eu
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
g++ -std=c++17 -fPIC tools/images/render_svg.cpp -o "$work/render_svg" \
    $(pkg-config --cflags --libs Qt6Svg Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/render_svg" assets/images/norvath.svg assets/images/norvath.png 128
