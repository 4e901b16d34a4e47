/*
 * ThemeModeNotifier combines the mode read from storage with the portal's dark preference. It
 * keeps the last answer in m_dark, so darkChanged fires only when that answer changes. The
 * notifier's provider sets AppTheme's darkness when the notifier is created and again on each
 * darkChanged. The portal's provider starts the portal as it builds it.
 */
#include "theme_mode_provider.h"

#include "core/platform/color_scheme_portal.h"
#include "core/providers/provider_container.h"
#include "core/services/storage_service.h"
#include "themes/app_theme.h"

namespace velarin {
namespace {
const QString themeModeKey = QStringLiteral("theme_mode");
}

const ServiceProvider<ColorSchemePortal> colorSchemePortalProvider{
    "colorSchemePortalProvider", [](ProviderContainer &) {
        auto portal = std::make_unique<ColorSchemePortal>();
        // The portal is started before the container hands it out.
        portal->start();
        return portal;
    }};

const ServiceProvider<ThemeModeNotifier> themeModeProvider{
    "themeModeProvider", [](ProviderContainer &container) {
        auto notifier = std::make_unique<ThemeModeNotifier>(
            container.read(storageServiceProvider), container.read(colorSchemePortalProvider));
        AppTheme *theme = AppTheme::instance();
        // The theme is set before connecting, so it matches from the start rather than only after
        // the first change.
        theme->setDark(notifier->dark());
        QObject::connect(notifier.get(), &ThemeModeNotifier::darkChanged, theme,
                         [theme, notifier = notifier.get()] { theme->setDark(notifier->dark()); });
        return notifier;
    }};

ThemeModeNotifier::ThemeModeNotifier(StorageService &storage, ColorSchemePortal &portal,
                                     QObject *parent)
    : QObject(parent), m_storage(storage), m_portal(portal) {
    loadMode();
    // m_dark is taken after loadMode, so updateDark compares against the stored mode, not the
    // default.
    m_dark = dark();
    connect(&m_portal, &ColorSchemePortal::prefersDarkChanged, this,
            &ThemeModeNotifier::updateDark);
}

void ThemeModeNotifier::loadMode() {
    // A stored entry that is not a text keeps the default.
    if (const std::optional<QString> stored = m_storage.tryRead<QString>(themeModeKey))
        m_mode = ThemeModes::fromStoredText(*stored);
}

bool ThemeModeNotifier::dark() const {
    return ThemeModes::showsDark(m_mode, m_portal.prefersDark());
}

void ThemeModeNotifier::updateDark() {
    // A desktop change while the mode is Light leaves dark false and emits nothing.
    if (dark() == m_dark)
        return;
    m_dark = dark();
    emit darkChanged();
}

QCoro::Task<> ThemeModeNotifier::setMode(ThemeMode mode) {
    // The same mode emits no signal but is still written.
    if (mode != m_mode) {
        m_mode = mode;
        emit modeChanged();
        // Switching from Light to System while the desktop prefers dark also emits darkChanged.
        updateDark();
    }
    co_await m_storage.write(themeModeKey, ThemeModes::storedText(mode));
}

void ThemeModeNotifier::choose(ThemeMode mode) {
    QCoro::connect(setMode(mode), this, [] {});
}

} // namespace velarin
