/*
 * Holds the fixed list of five font-size choices, 0.7 to 1.4, and either finds a multiplier in it
 * or keeps a multiplier within its range.
 */
#include "font_size_settings.h"

#include <algorithm>
#include <cmath>

namespace velarin {

const QList<FontSizeSettings> &FontSizeSettings::choices() {
    static const QList<FontSizeSettings> all{{0.7, QStringLiteral("-3x")},
                                             {0.8, QStringLiteral("-2x")},
                                             {1.0, QStringLiteral("1x")},
                                             {1.2, QStringLiteral("+2x")},
                                             {1.4, QStringLiteral("+3x")}};
    return all;
}

int FontSizeSettings::getIndexFromMultiplier(double multiplier) {
    const auto &all = choices();
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all[i].multiplier == multiplier)
            return int(i);
    return -1;
}

double FontSizeSettings::withinChoices(double multiplier) {
    // NaN fails every comparison, so std::clamp would return it unchanged.
    if (std::isnan(multiplier))
        return defaultMultiplier;
    const auto &all = choices();
    // 2.0 becomes 1.4, but 0.75 stays 0.75; it is not snapped to a choice.
    return std::clamp(multiplier, all.first().multiplier, all.last().multiplier);
}

} // namespace velarin
