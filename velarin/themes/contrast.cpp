/*
 * Works out WCAG 2 contrast ratios. A translucent colour is first flattened onto its background,
 * then the two relative luminances are compared.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace velarin::Contrast {
namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double blend(double top, double beneath, double alpha) {
    return alpha * top + (1 - alpha) * beneath;
}

} // namespace

// The background's own alpha is ignored and the result is opaque; with alpha 1, top comes back
// unchanged.
QColor over(const QColor &top, const QColor &beneath) {
    const double alpha = top.alphaF();
    return QColor::fromRgbF(float(blend(top.redF(), beneath.redF(), alpha)),
                            float(blend(top.greenF(), beneath.greenF(), alpha)),
                            float(blend(top.blueF(), beneath.blueF(), alpha)));
}

double luminance(const QColor &color) {
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

double ratio(const QColor &foreground, const QColor &background) {
    const double front = luminance(over(foreground, background));
    const double back = luminance(background);
    // Adding 0.05 to both keeps the ratio finite: white on black gives (1 + 0.05) / (0 + 0.05) =
    // 21.
    return (std::max(front, back) + 0.05) / (std::min(front, back) + 0.05);
}

} // namespace velarin::Contrast
