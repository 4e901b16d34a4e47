/*
 * Maps each theme mode to and from its stored text, and decides from the mode and the desktop's
 * preference whether dark colours show.
 */
#include "theme_mode.h"

#include <array>
#include <utility>

namespace velarin::ThemeModes {
namespace {

constexpr std::array<std::pair<ThemeMode, const char *>, 3> texts{{
    {ThemeMode::Light, "light"},
    {ThemeMode::Dark, "dark"},
    {ThemeMode::System, "system"},
}};

} // namespace

QString storedText(ThemeMode mode) {
    for (const auto &[each, text] : texts)
        if (each == mode)
            return QString::fromLatin1(text);
    // A mode missing from the table falls back to the default's text; defaultMode is in the table,
    // so this recursion ends.
    return storedText(defaultMode);
}

ThemeMode fromStoredText(const QString &text) {
    for (const auto &[mode, stored] : texts)
        if (text == QLatin1String(stored))
            return mode;
    return defaultMode;
}

bool showsDark(ThemeMode mode, bool desktopPrefersDark) {
    // Light is never dark; System follows the desktop.
    return mode == ThemeMode::Dark || (mode == ThemeMode::System && desktopPrefersDark);
}

} // namespace velarin::ThemeModes
