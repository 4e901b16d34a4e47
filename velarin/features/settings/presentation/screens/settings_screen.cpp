/*
 * Static rules of the settings sheet, built on FontSizeSettings::choices: slider positions,
 * highlighted boxes, stop labels and the height of the dragged panel.
 */
#include "settings_screen.h"

#include "features/settings/data/models/font_size_settings.h"

#include <algorithm>

namespace velarin {

int SettingsScreen::lastPosition() {
    return int(FontSizeSettings::choices().size()) - 1;
}

int SettingsScreen::sliderPosition(double multiplier) {
    const int position = FontSizeSettings::getIndexFromMultiplier(multiplier);
    // 1.1 is no choice, so it gives position 3.
    return position < 0 ? unknownMultiplierPosition : position;
}

bool SettingsScreen::isHighlighted(int position, double multiplier) {
    const auto &choices = FontSizeSettings::choices();
    // The position is checked before indexing, and the match is exact.
    return position >= 0 && position < choices.size() && choices[position].multiplier == multiplier;
}

QString SettingsScreen::stopLabel(int position) {
    const auto &choices = FontSizeSettings::choices();
    return position >= 0 && position < choices.size() ? choices[position].label : QString();
}

double SettingsScreen::draggedFraction(double startFraction, double dragY, double availableHeight) {
    // A zero or negative height would make the division meaningless, so the panel stays where it
    // started.
    if (availableHeight <= 0)
        return startFraction;
    // From 0.75, dragging 100 down in 400 gives 0.5; dragging 200 up gives 1.25, which is held at
    // 0.9.
    return std::clamp(startFraction - dragY / availableHeight, minFraction, maxFraction);
}

} // namespace velarin
