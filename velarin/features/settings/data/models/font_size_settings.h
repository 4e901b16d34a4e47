#pragma once

#include <QList>
#include <QString>

namespace velarin {

// One of the five reading font sizes offered to the reader.
struct FontSizeSettings {
    double multiplier;
    QString label;

    static constexpr double defaultMultiplier = 1.0;
    static const QList<FontSizeSettings> &choices();
    // The position of the choice whose multiplier is exactly `multiplier`, or -1.
    static int getIndexFromMultiplier(double multiplier);
    // `multiplier` kept between the smallest and the largest choice; the default for NaN.
    static double withinChoices(double multiplier);
};

} // namespace velarin
