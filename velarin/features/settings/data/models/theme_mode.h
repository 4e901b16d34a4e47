#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// The reader's choice of colours: light, dark, or whatever the desktop prefers.
namespace ThemeModes {
Q_NAMESPACE
QML_NAMED_ELEMENT(ThemeMode)

enum class ThemeMode { Light, Dark, System };
Q_ENUM_NS(ThemeMode)

constexpr ThemeMode defaultMode = ThemeMode::Light;

// How a choice is remembered: "light", "dark", "system".
QString storedText(ThemeMode mode);
// The choice remembered as `text`; the default for any other text.
ThemeMode fromStoredText(const QString &text);
// Whether the choice shows the dark colours, given the desktop's preference.
bool showsDark(ThemeMode mode, bool desktopPrefersDark);

} // namespace ThemeModes

using ThemeModes::ThemeMode;

} // namespace velarin
