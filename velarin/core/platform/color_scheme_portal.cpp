#include "color_scheme_portal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace velarin {
namespace {

const QString readOne = QStringLiteral("ReadOne");
// Portals older than version 2 only have Read, which wraps the value in one more variant.
const QString readOlder = QStringLiteral("Read");
constexpr uint prefersDarkValue = 1;

} // namespace

ColorSchemePortal::ColorSchemePortal(QDBusConnection bus, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)) {}

void ColorSchemePortal::start() {
    if (!m_bus.isConnected())
        return;
    // The bus finds the slot for a signal by its argument types' names.
    qRegisterMetaType<QDBusVariant>();
    m_bus.connect(QString::fromLatin1(service), QString::fromLatin1(path),
                  QString::fromLatin1(interface), QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    read(readOne);
}

void ColorSchemePortal::read(const QString &method) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                       QString::fromLatin1(interface), method);
    call << QString::fromLatin1(settingsNamespace) << QString::fromLatin1(settingKey);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this,
        [this, method](QDBusPendingCallWatcher *finished) { onReadFinished(finished, method); });
}

void ColorSchemePortal::onReadFinished(QDBusPendingCallWatcher *watcher, const QString &method) {
    watcher->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *watcher;
    if (!reply.isError()) {
        apply(reply.value().variant());
        return;
    }
    if (method == readOne && reply.error().type() == QDBusError::UnknownMethod)
        read(readOlder);
    // Any other failure (no portal, no such setting) leaves the preference as it was.
}

void ColorSchemePortal::onSettingChanged(const QString &changedNamespace, const QString &key,
                                         const QDBusVariant &value) {
    if (changedNamespace == QLatin1String(settingsNamespace) && key == QLatin1String(settingKey))
        apply(value.variant());
}

void ColorSchemePortal::apply(const QVariant &value) {
    const std::optional<bool> dark = prefersDarkFrom(value);
    if (!dark || *dark == m_prefersDark)
        return;
    m_prefersDark = *dark;
    emit prefersDarkChanged();
}

std::optional<bool> ColorSchemePortal::prefersDarkFrom(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool isNumber = false;
    const uint number = value.toUInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return number == prefersDarkValue;
}

} // namespace velarin
