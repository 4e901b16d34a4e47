#include "mpris_service.h"

#include "media_session.h"
#include "mpris_player_adaptor.h"
#include "mpris_root_adaptor.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDebug>

namespace velarin {

MprisService::MprisService(MediaSession &session, QObject *parent)
    : QObject(parent), m_session(session), m_bus(QString()) {
    m_readings = readingsNow();
    new MprisRootAdaptor(this, session);
    new MprisPlayerAdaptor(this, session, m_readings);
    connect(&session, &MediaSession::changed, this, &MprisService::onSessionChanged);
}

MprisService::~MprisService() {
    if (!m_registeredName.isEmpty())
        m_bus.unregisterService(m_registeredName);
}

bool MprisService::registerOn(QDBusConnection bus) {
    m_bus = std::move(bus);
    if (!m_bus.isConnected()) {
        qInfo() << "Media controls are off: no session bus";
        return false;
    }
    if (!m_bus.registerObject(QString::fromLatin1(objectPath), this,
                              QDBusConnection::ExportAdaptors)) {
        qWarning() << "Media controls are off: the bus refused the player's object"
                   << m_bus.lastError().message();
        return false;
    }
    if (!claimName()) {
        m_bus.unregisterObject(QString::fromLatin1(objectPath));
        qWarning() << "Media controls are off: no MPRIS name could be owned"
                   << m_bus.lastError().message();
        return false;
    }
    return true;
}

bool MprisService::claimName() {
    const QString shared = QString::fromLatin1(serviceName);
    const QString ofThisInstance =
        shared + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
    for (const QString &name : {shared, ofThisInstance}) {
        if (m_bus.registerService(name)) {
            m_registeredName = name;
            return true;
        }
    }
    return false;
}

void MprisService::onSessionChanged() {
    const MprisPlayerReadings now = readingsNow();
    const QVariantMap changed = now.changedSince(m_readings);
    m_readings = now;
    if (!changed.isEmpty())
        announce(changed);
}

MprisPlayerReadings MprisService::readingsNow() {
    const bool playsSomething = m_session.status() != MediaSession::Status::Stopped;
    const bool sameTrack = m_readings.hasTrack() && m_session.title() == m_readings.title &&
                           m_session.album() == m_readings.album;
    if (playsSomething && !sameTrack)
        ++m_trackNumber;
    return MprisPlayerReadings::of(m_session, m_trackNumber);
}

void MprisService::announce(const QVariantMap &changedProperties) {
    if (m_registeredName.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(objectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    signal << QString::fromLatin1(playerInterface) << changedProperties << QStringList();
    m_bus.send(signal);
}

void startMediaControls(MediaSession &session, QObject *owner) {
    auto *service = new MprisService(session, owner);
    if (!service->registerOn(QDBusConnection::sessionBus()))
        delete service;
}

} // namespace velarin
