#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// The measures of the about sheet: it rises from the bottom of the window, at most 800 wide and
// at most 95 short of the window's height, and sets its text with lines 1.8 times the font size.
class InfoSheetLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double cornerRadius MEMBER cornerRadius CONSTANT)
    Q_PROPERTY(double headerHeight MEMBER headerHeight CONSTANT)
    Q_PROPERTY(double headerPadding MEMBER headerPadding CONSTANT)
    Q_PROPERTY(double headerGap MEMBER headerGap CONSTANT)
    Q_PROPERTY(double textPadding MEMBER textPadding CONSTANT)
public:
    using QObject::QObject;

    static constexpr double maxWidth = 800;
    static constexpr double spaceAbove = 95;
    static constexpr double lineHeightFactor = 1.8;

    const double cornerRadius = 10;
    const double headerHeight = 50;
    const double headerPadding = 8;
    const double headerGap = 20;
    const double textPadding = 16;

    Q_INVOKABLE static double width(double windowWidth);
    // The sheet's height: its text is longer than any window, so it takes all it may.
    Q_INVOKABLE static double height(double windowHeight);
    // The line height of a block drawn at `scale` times a base font of `basePixelSize`.
    Q_INVOKABLE static int lineHeight(int basePixelSize, double scale);
};

} // namespace velarin
