#pragma once

#include "core/providers/provider.h"
#include "features/settings/data/models/theme_mode.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velarin {

class ColorSchemePortal;
class StorageService;

// The reader's choice of light, dark or the desktop's colours, remembered across runs, and
// whether the window shows the dark colours now.
class ThemeModeNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from the provider container")
    Q_PROPERTY(velarin::ThemeModes::ThemeMode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
public:
    ThemeModeNotifier(StorageService &storage, ColorSchemePortal &portal,
                      QObject *parent = nullptr);

    ThemeMode mode() const { return m_mode; }
    bool dark() const;

    // Shows `mode` at once, then stores it; completes once stored.
    QCoro::Task<> setMode(ThemeMode mode);
    Q_INVOKABLE void choose(velarin::ThemeModes::ThemeMode mode);

signals:
    void modeChanged();
    void darkChanged();

private:
    void loadMode();
    void updateDark();

    StorageService &m_storage;
    ColorSchemePortal &m_portal;
    ThemeMode m_mode = ThemeModes::defaultMode;
    bool m_dark = false;
};

extern const ServiceProvider<ColorSchemePortal> colorSchemePortalProvider;
// The theme's palette follows the notifier from the moment it is first read.
extern const ServiceProvider<ThemeModeNotifier> themeModeProvider;

} // namespace velarin
