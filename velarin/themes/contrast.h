#pragma once

#include <QColor>

namespace velarin {

// WCAG 2 contrast between colours as drawn on screen.
namespace Contrast {

// `top` drawn over the opaque `beneath`: what the screen shows.
QColor over(const QColor &top, const QColor &beneath);
// The relative luminance of an opaque colour, 0 for black to 1 for white.
double luminance(const QColor &color);
// The contrast ratio, 1 to 21, of `foreground` drawn over the opaque `background`.
double ratio(const QColor &foreground, const QColor &background);

constexpr double textMinimum = 4.5;
constexpr double largeTextAndIconMinimum = 3.0;

} // namespace Contrast

} // namespace velarin
