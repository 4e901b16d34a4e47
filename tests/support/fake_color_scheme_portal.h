#pragma once

#include "core/platform/color_scheme_portal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>

namespace velarin::testing {

// The desktop portal's settings, on a connection of its own to the session bus (run the test
// under dbus-run-session): it answers the colour-scheme setting with `value` and announces
// changes as the portal does. An older portal has only Read, which wraps the value once more.
class FakeColorSchemePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    enum class Version { Current, Older };
    Q_ENUM(Version)

    FakeColorSchemePortal(uint value, Version version = Version::Current)
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                              QStringLiteral("fake-portal"))),
          m_value(value), m_version(version) {}
    ~FakeColorSchemePortal() override {
        m_bus.unregisterObject(QString::fromLatin1(ColorSchemePortal::path));
        m_bus.unregisterService(QString::fromLatin1(ColorSchemePortal::service));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }

    // Whether it now owns the portal's name on the bus.
    bool publish() {
        const auto options = m_version == Version::Current ? QDBusConnection::ExportAllSlots
                                                           : QDBusConnection::ExportScriptableSlots;
        return m_bus.registerObject(QString::fromLatin1(ColorSchemePortal::path), this, options) &&
               m_bus.registerService(QString::fromLatin1(ColorSchemePortal::service));
    }

    // The desktop switches its preference.
    void change(const QString &settingsNamespace, const QString &key, uint value) {
        if (settingsNamespace == QLatin1String(ColorSchemePortal::settingsNamespace))
            m_value = value;
        QDBusMessage signal = QDBusMessage::createSignal(
            QString::fromLatin1(ColorSchemePortal::path),
            QString::fromLatin1(ColorSchemePortal::interface), QStringLiteral("SettingChanged"));
        signal << settingsNamespace << key << QVariant::fromValue(QDBusVariant(value));
        m_bus.send(signal);
    }

    int reads() const { return m_reads; }

public slots:
    QDBusVariant ReadOne(const QString &, const QString &) {
        ++m_reads;
        return QDBusVariant(m_value);
    }
    Q_SCRIPTABLE QDBusVariant Read(const QString &, const QString &) {
        ++m_reads;
        return QDBusVariant(QVariant::fromValue(QDBusVariant(m_value)));
    }

private:
    QDBusConnection m_bus;
    uint m_value;
    Version m_version;
    int m_reads = 0;
};

} // namespace velarin::testing
