#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class QLocalServer;
class QLocalSocket;

namespace velarin {

// Keeps one running copy of the application. The first start owns the application's name on the
// session bus and serves org.freedesktop.Application there; a later start finds the name taken,
// asks the running copy to activate and ends. Without a session bus, or when the bus refuses the
// name, a local socket of the user's does the same.
class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    static constexpr auto serviceName = "com.norvath.velarin";
    static constexpr auto objectPath = "/com/norvath/velarin";
    static constexpr auto interfaceName = "org.freedesktop.Application";
    // How long a later start waits for the running copy to answer.
    static constexpr int answerTimeoutMs = 10'000;

    enum class Start {
        First,      // this process is the one copy: it goes on and listens for later starts
        HandedOver, // the running copy activated on this start's behalf
        Unanswered, // a copy runs but did not answer; this one must not run beside it
    };

    SingleInstance(QDBusConnection bus, QString socketPath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Blocks for at most answerTimeoutMs per running copy asked; logs one line when the bus or
    // the socket is not usable or a copy does not answer.
    Start claim();

    // The socket used where there is no session bus: in the user's runtime folder, named after
    // the user's id.
    static QString socketPathForUser();

public slots:
    // org.freedesktop.Application. Nothing is opened from a URI and there are no actions: each
    // request brings the window forward.
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData);
    Q_SCRIPTABLE void Open(const QStringList &uris, const QVariantMap &platformData);
    Q_SCRIPTABLE void ActivateAction(const QString &actionName, const QVariantList &parameter,
                                     const QVariantMap &platformData);

signals:
    void activationRequested();

private:
    enum class BusClaim { Owned, Taken, Refused };
    // How a running copy met a request to activate: it did, it ended first (leaving its name or
    // socket to this start), or it said nothing until the time ran out.
    enum class Answer { Activated, Gone, Silent };
    // Copies that start and end in a row faster than they answer are not waited for forever.
    static constexpr int attemptsAfterCopiesEnding = 3;

    // Nothing when this process is now the one copy, else how the running copy answered.
    std::optional<Answer> claimOrAsk();
    BusClaim claimBusName();
    Answer activateOnBus();
    std::optional<Answer> claimSocket();
    Answer activateOnSocket(QLocalSocket &socket);
    void listen();
    void serveWaitingClients();
    void answer(QLocalSocket *client);
    void onServiceUnregistered(const QString &name);

    QDBusConnection m_bus;
    QString m_socketPath;
    QLocalServer *m_server = nullptr;
    // Serving org.freedesktop.Application under the application's name (until it is lost).
    bool m_onBus = false;
};

} // namespace velarin
