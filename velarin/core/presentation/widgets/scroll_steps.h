#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// Where a scrolling view goes for a key: a page up or down, its start or its end, or just far
// enough to show the control the keyboard has reached. Every offset is a content offset (a
// Flickable's contentY) and stays between `origin` and the last offset that still fills the view.
class ScrollSteps : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double pageOverlap MEMBER pageOverlap CONSTANT)
    Q_PROPERTY(double revealMargin MEMBER revealMargin CONSTANT)
public:
    using QObject::QObject;

    // How much of the view a page step keeps in sight, so the reader finds their place.
    static constexpr double pageOverlap = 40;
    // The room left around a control scrolled into view.
    static constexpr double revealMargin = 16;

    // The last offset at which the view is still full of content.
    Q_INVOKABLE static double endOffset(double origin, double contentHeight, double viewHeight);
    // One view's height less the overlap, forward for a positive `direction`, back otherwise.
    Q_INVOKABLE static double pageOffset(double offset, int direction, double origin,
                                         double contentHeight, double viewHeight);
    // The nearest offset at which the content between `top` and `bottom` is in view, with the
    // margin where there is room; a control taller than the view shows its top.
    Q_INVOKABLE static double revealOffset(double offset, double top, double bottom, double origin,
                                           double contentHeight, double viewHeight);

    // The reading place at `offset` among rows lying one under the other from `tops` (ascending;
    // the last row ends at `end`): the row's index plus how far into it, as a fraction, so 3.25
    // is a quarter into row 3. Before the first row it is 0, past the end the last row's end.
    Q_INVOKABLE static double placeAt(double offset, const QList<double> &tops, double end);
    // The offset that shows `place` at the top once the rows lie at `tops` and end at `end`,
    // as far as the view can scroll.
    Q_INVOKABLE static double offsetOfPlace(double place, const QList<double> &tops, double end,
                                            double origin, double contentHeight, double viewHeight);
};

} // namespace velarin
