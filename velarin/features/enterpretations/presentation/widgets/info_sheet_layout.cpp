#include "info_sheet_layout.h"

#include <algorithm>
#include <cmath>

namespace velarin {

double InfoSheetLayout::width(double windowWidth) {
    return std::clamp(windowWidth, 0.0, maxWidth);
}

double InfoSheetLayout::height(double windowHeight) {
    return std::max(0.0, windowHeight - spaceAbove);
}

int InfoSheetLayout::lineHeight(int basePixelSize, double scale) {
    const long fontPixels = std::lround(basePixelSize * scale);
    return int(std::lround(lineHeightFactor * double(fontPixels)));
}

} // namespace velarin
