#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <cmath>

namespace velarin {

// One named text style of the theme. Views draw `pixelSize`: Qt Quick takes whole pixels only.
struct TextStyle {
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(double size MEMBER size)
    Q_PROPERTY(int pixelSize READ pixelSize)
    Q_PROPERTY(double lineHeight MEMBER lineHeight)
    Q_PROPERTY(int weight MEMBER weight)
public:
    double size = 14;
    double lineHeight = 0; // a multiple of the size; 0 for the font's own line
    int weight = 400;

    int pixelSize() const { return int(std::lround(size)); }
    // The size times the reader's font multiplier, in whole pixels.
    Q_INVOKABLE int scaled(double multiplier) const { return int(std::lround(size * multiplier)); }

    bool operator==(const TextStyle &other) const = default;
};

} // namespace velarin
