/*
 * Computes content offsets for keyboard scrolling, and converts between offsets and a reading
 * place among rows. Every offset is clamped between origin and endOffset.
 */
#include "scroll_steps.h"

#include <algorithm>
#include <cmath>

namespace velarin {
namespace {

double limited(double offset, double origin, double contentHeight, double viewHeight) {
    // endOffset is never below origin, which keeps the clamp's bounds in order when the content is
    // shorter than the view.
    return std::clamp(offset, origin, ScrollSteps::endOffset(origin, contentHeight, viewHeight));
}

double rowEnd(const QList<double> &tops, qsizetype row, double end) {
    return row + 1 < tops.size() ? tops[row + 1] : end;
}

} // namespace

double ScrollSteps::endOffset(double origin, double contentHeight, double viewHeight) {
    return origin + std::max(0.0, contentHeight - viewHeight);
}

double ScrollSteps::pageOffset(double offset, int direction, double origin, double contentHeight,
                               double viewHeight) {
    // A 600-high view steps 560, while a 60-high view steps 30, since half the view is the least
    // step.
    const double step = std::max(viewHeight - pageOverlap, viewHeight / 2);
    return limited(offset + (direction > 0 ? step : -step), origin, contentHeight, viewHeight);
}

double ScrollSteps::revealOffset(double offset, double top, double bottom, double origin,
                                 double contentHeight, double viewHeight) {
    const double wantedTop = top - revealMargin;
    const double wantedBottom = bottom + revealMargin;
    double target = offset;
    // Content too tall to fit, or above the top edge, aligns its top. Content below the bottom
    // edge aligns its bottom. Content already in view stays put.
    if (wantedBottom - wantedTop > viewHeight || wantedTop < offset)
        target = wantedTop;
    else if (wantedBottom > offset + viewHeight)
        target = wantedBottom - viewHeight;
    return limited(target, origin, contentHeight, viewHeight);
}

double ScrollSteps::placeAt(double offset, const QList<double> &tops, double end) {
    if (tops.isEmpty() || offset <= tops.first())
        return 0;
    // upper_bound finds the first top past offset, so the row before it is the last one starting
    // at or before offset.
    const auto after = std::upper_bound(tops.begin(), tops.end(), offset);
    const qsizetype row = std::distance(tops.begin(), after) - 1;
    const double top = tops[row];
    const double height = rowEnd(tops, row, end) - top;
    if (height <= 0)
        return double(row);
    // Example: tops 0, 100, 300, end 400 and offset 150 give row 1, 50 of its 200 in, so 1.25. A
    // row of no height gives just its index.
    return double(row) + std::min(1.0, (offset - top) / height);
}

double ScrollSteps::offsetOfPlace(double place, const QList<double> &tops, double end,
                                  double origin, double contentHeight, double viewHeight) {
    if (tops.isEmpty())
        return origin;
    // The place is clamped to the existing rows. On the same rows, 1.25 maps back to 100 + 0.25 ×
    // 200 = 150.
    const qsizetype row = std::clamp<qsizetype>(qsizetype(std::floor(place)), 0, tops.size() - 1);
    const double fraction = std::clamp(place - double(row), 0.0, 1.0);
    const double top = tops[row];
    const double offset = top + fraction * (rowEnd(tops, row, end) - top);
    return limited(offset, origin, contentHeight, viewHeight);
}

} // namespace velarin
