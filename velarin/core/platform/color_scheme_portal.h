#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariant>

#include <optional>

class QDBusPendingCallWatcher;
class QDBusVariant;

namespace velarin {

// The desktop's colour-scheme preference, read through the XDG desktop portal's settings and
// followed while the application runs. Without a session bus or a portal, and until the portal
// answers, the preference is "no preference": light. The portal is only ever asked
// asynchronously, so a slow or missing one never holds up the window.
class ColorSchemePortal : public QObject {
    Q_OBJECT
public:
    static constexpr auto service = "org.freedesktop.portal.Desktop";
    static constexpr auto path = "/org/freedesktop/portal/desktop";
    static constexpr auto interface = "org.freedesktop.portal.Settings";
    static constexpr auto settingsNamespace = "org.freedesktop.appearance";
    static constexpr auto settingKey = "color-scheme";

    explicit ColorSchemePortal(QDBusConnection bus = QDBusConnection::sessionBus(),
                               QObject *parent = nullptr);

    // Subscribes to changes and asks for the current value.
    void start();
    bool prefersDark() const { return m_prefersDark; }

    // Whether a portal value (1 prefers dark, 0 no preference, 2 prefers light), wrapped in as
    // many D-Bus variants as the portal put around it, asks for dark; nothing for a value that
    // is not a number.
    static std::optional<bool> prefersDarkFrom(QVariant value);

signals:
    void prefersDarkChanged();

private slots:
    void onSettingChanged(const QString &settingsNamespace, const QString &key,
                          const QDBusVariant &value);

private:
    void read(const QString &method);
    void onReadFinished(QDBusPendingCallWatcher *watcher, const QString &method);
    void apply(const QVariant &value);

    QDBusConnection m_bus;
    bool m_prefersDark = false;
};

} // namespace velarin
