#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// The rules of the settings sheet: where its slider stands for a multiplier, which size box is
// highlighted, how far its panel may be dragged, and its fixed preview texts.
class SettingsScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double panelWidth MEMBER panelWidth CONSTANT)
    Q_PROPERTY(double initialFraction MEMBER initialFraction CONSTANT)
    Q_PROPERTY(double previewLineHeight MEMBER previewLineHeight CONSTANT)
    Q_PROPERTY(int lastPosition READ lastPosition CONSTANT)
    Q_PROPERTY(QString arabicPreview MEMBER arabicPreview CONSTANT)
    Q_PROPERTY(QString chinesePreview MEMBER chinesePreview CONSTANT)
public:
    using QObject::QObject;

    static constexpr double minFraction = 0.5;
    static constexpr double maxFraction = 0.9;
    // Where the slider stands when the multiplier is none of the choices ("+2x").
    static constexpr int unknownMultiplierPosition = 3;

    const double panelWidth = 600;
    const double initialFraction = 0.75;
    const double previewLineHeight = 1.8;
    const QString arabicPreview = QStringLiteral("بِسْمِ اللَّهِ الرَّحْمَنِ الرَّحِيمِ");
    const QString chinesePreview = QStringLiteral("奉至仁至慈的真主之名");

    static int lastPosition();

    // The slider's stop for `multiplier`: its choice's position, or "+2x" for any other.
    Q_INVOKABLE static int sliderPosition(double multiplier);
    // Whether the box at `position` is the current size: its multiplier is exactly `multiplier`.
    Q_INVOKABLE static bool isHighlighted(int position, double multiplier);
    // The label of the stop at `position` (empty outside the slider).
    Q_INVOKABLE static QString stopLabel(int position);
    // The panel's share of the available height after dragging its header by `dragY` (down is
    // positive) from `startFraction`, kept between half and nine tenths.
    Q_INVOKABLE static double draggedFraction(double startFraction, double dragY,
                                              double availableHeight);
};

} // namespace velarin
