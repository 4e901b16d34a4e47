#include "scroll_steps.h"

#include <algorithm>

namespace velarin {
namespace {

double limited(double offset, double origin, double contentHeight, double viewHeight) {
    return std::clamp(offset, origin, ScrollSteps::endOffset(origin, contentHeight, viewHeight));
}

} // namespace

double ScrollSteps::endOffset(double origin, double contentHeight, double viewHeight) {
    return origin + std::max(0.0, contentHeight - viewHeight);
}

double ScrollSteps::pageOffset(double offset, int direction, double origin, double contentHeight,
                               double viewHeight) {
    const double step = std::max(viewHeight - pageOverlap, viewHeight / 2);
    return limited(offset + (direction > 0 ? step : -step), origin, contentHeight, viewHeight);
}

double ScrollSteps::revealOffset(double offset, double top, double bottom, double origin,
                                 double contentHeight, double viewHeight) {
    const double wantedTop = top - revealMargin;
    const double wantedBottom = bottom + revealMargin;
    double target = offset;
    if (wantedBottom - wantedTop > viewHeight || wantedTop < offset)
        target = wantedTop;
    else if (wantedBottom > offset + viewHeight)
        target = wantedBottom - viewHeight;
    return limited(target, origin, contentHeight, viewHeight);
}

} // namespace velarin
