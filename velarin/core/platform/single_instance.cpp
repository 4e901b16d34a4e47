/*
 * Makes the first start of the application the one running copy and lets later starts hand their
 * request to it. claim tries the session bus first: claimBusName exports this object and asks for
 * the service name, and when the name is taken activateOnBus calls Activate on its owner. When
 * there is no bus or the bus refuses, claimSocket does the same through a local socket guarded by
 * a lock file, and a start that finds no listener listens itself. A running copy turns each
 * request, from either path, into activationRequested. An asked copy that ends before it answers
 * is reported as Gone, and claim looks again.
 */
#include "single_instance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace velarin {
namespace {

// What a later start writes to the running copy's socket, one line, and the line it answers.
const QByteArray activateRequest = QByteArrayLiteral("activate\n");
const QByteArray activatedAnswer = QByteArrayLiteral("activated\n");

QString service() {
    return QString::fromLatin1(SingleInstance::serviceName);
}

QString path() {
    return QString::fromLatin1(SingleInstance::objectPath);
}

// Reads one line, waiting until the deadline at most.
QByteArray lineFrom(QLocalSocket &socket, QDeadlineTimer deadline) {
    // The loop stops once a whole line is buffered or a wait fails. All the waits share one
    // deadline, so once remainingTime reaches 0 the wait returns at once. Anything short of a full
    // line yields an empty array.
    while (!socket.canReadLine() && socket.waitForReadyRead(int(deadline.remainingTime()))) {
    }
    return socket.canReadLine() ? socket.readLine() : QByteArray();
}

} // namespace

SingleInstance::SingleInstance(QDBusConnection bus, QString socketPath, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_socketPath(std::move(socketPath)) {}

SingleInstance::~SingleInstance() {
    // Only a copy that owns the name has exported the object, so otherwise there is nothing to
    // withdraw.
    if (!m_onBus)
        return;
    // Disconnected first, so the name released on the next line does not reach
    // onServiceUnregistered and its warning.
    disconnect(m_bus.interface(), nullptr, this, nullptr);
    m_bus.unregisterService(service());
    m_bus.unregisterObject(path());
}

QString SingleInstance::socketPathForUser() {
    // For user id 1000 this is velarin-1000 inside the runtime folder, or inside the temporary
    // folder when no runtime folder is known.
    const QString name = QStringLiteral("velarin-%1").arg(::getuid());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(folder.isEmpty() ? QDir::tempPath() : folder).filePath(name);
}

SingleInstance::Start SingleInstance::claim() {
    // A copy that ends while it is asked leaves its name or socket free: look again.
    for (int attempt = 0; attempt < attemptsAfterCopiesEnding; ++attempt) {
        const std::optional<Answer> answer = claimOrAsk();
        if (!answer)
            return Start::First;
        if (*answer == Answer::Activated)
            return Start::HandedOver;
        if (*answer == Answer::Silent)
            return Start::Unanswered;
    }
    // Reached only after every attempt ended in Gone.
    qWarning() << "Other copies kept ending before they answered: this start ends too";
    return Start::Unanswered;
}

std::optional<SingleInstance::Answer> SingleInstance::claimOrAsk() {
    // The socket decides only without a bus connection or when claimBusName returns Refused. Taken
    // never falls back to the socket, because the name's owner is asked instead.
    if (m_bus.isConnected()) {
        switch (claimBusName()) {
        case BusClaim::Owned:
            return std::nullopt;
        case BusClaim::Taken:
            return activateOnBus();
        case BusClaim::Refused:
            break; // the socket stands in
        }
    }
    return claimSocket();
}

// The object is in place before the name is owned: a call the bus delivers at once finds it.
SingleInstance::BusClaim SingleInstance::claimBusName() {
    if (!m_bus.registerObject(path(), this, QDBusConnection::ExportScriptableSlots)) {
        qWarning() << "One copy is kept through a local socket: the bus refused the object"
                   << path();
        return BusClaim::Refused;
    }
    // A valid reply other than ServiceRegistered means another connection holds the name. An
    // invalid reply is an error from the bus and counts as Refused.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(service());
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        // m_onBus tells the destructor to release the name and the object.
        m_onBus = true;
        // Losing the name later only logs, and the copy keeps running.
        connect(m_bus.interface(), &QDBusConnectionInterface::serviceUnregistered, this,
                &SingleInstance::onServiceUnregistered);
        return BusClaim::Owned;
    }
    // The export is withdrawn whenever the name is not owned here, whether it was taken or
    // refused.
    m_bus.unregisterObject(path());
    if (reply.isValid())
        return BusClaim::Taken;
    qWarning() << "One copy is kept through a local socket: the bus refused the name" << service()
               << reply.error().message();
    return BusClaim::Refused;
}

SingleInstance::Answer SingleInstance::activateOnBus() {
    // An empty owner, whether none is registered or the query failed, means the copy ended before
    // it was asked.
    const QString owner = m_bus.interface()->serviceOwner(service());
    if (owner.isEmpty())
        return Answer::Gone;
    QDBusMessage call = QDBusMessage::createMethodCall(
        service(), path(), QString::fromLatin1(interfaceName), QStringLiteral("Activate"));
    // Activate takes one dictionary argument, and an empty map sends no platform data.
    call << QVariantMap();
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, answerTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return Answer::Activated;
    // A failed call is judged by looking at the owner again. A different or missing owner means
    // the asked copy ended (Gone) and claim retries. The same owner means it is alive but silent.
    if (m_bus.interface()->serviceOwner(service()).value() != owner)
        return Answer::Gone;
    qWarning() << "Another copy owns" << service() << "but did not answer:" << reply.errorMessage();
    return Answer::Silent;
}

// Looking for a copy and listening are one step under a lock, so that two starts at the same
// moment cannot both end up listening.
std::optional<SingleInstance::Answer> SingleInstance::claimSocket() {
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    // QLockFile releases the lock when it leaves scope, which is after listen() has run, so a
    // start waiting on the lock finds a listening server. A start that cannot lock in time still
    // counts as the one copy, only without a server.
    if (!lock.tryLock(answerTimeoutMs)) {
        qWarning() << "Later starts cannot find this copy: no lock on" << m_socketPath;
        return std::nullopt;
    }
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    // A connection means a copy listens, and the lock stays held while that copy is asked.
    if (socket.waitForConnected(answerTimeoutMs))
        return activateOnSocket(socket);
    // Nobody listens: any socket file is left over from a copy that did not end cleanly.
    QLocalServer::removeServer(m_socketPath);
    // A failing listen() is logged there and still leaves this start as the one copy.
    listen();
    return std::nullopt;
}

SingleInstance::Answer SingleInstance::activateOnSocket(QLocalSocket &socket) {
    // One deadline covers both the write and the wait for the answer line.
    const QDeadlineTimer deadline(answerTimeoutMs);
    socket.write(activateRequest);
    if (lineFrom(socket, deadline) == activatedAnswer)
        return Answer::Activated;
    // If the answer line did not come and the socket is now closed, the copy ended while it was
    // being asked.
    if (socket.state() != QLocalSocket::ConnectedState)
        return Answer::Gone;
    qWarning() << "Another copy listens at" << m_socketPath << "but did not answer";
    return Answer::Silent;
}

void SingleInstance::listen() {
    auto *server = new QLocalServer(this);
    // UserAccessOption restricts the socket to the user who runs this copy.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // On failure m_server stays null, and no later start can reach this copy through the socket.
    if (!server->listen(m_socketPath)) {
        qWarning() << "Later starts cannot find this copy:" << server->errorString();
        delete server;
        return;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::serveWaitingClients);
}

void SingleInstance::serveWaitingClients() {
    // Drains every pending connection, since one newConnection signal may stand for several.
    while (QLocalSocket *client = m_server->nextPendingConnection()) {
        // Each client is deleted once it disconnects, and the server is its parent until then.
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        // A request may arrive in pieces, so answer runs on every readyRead until a full line is
        // there.
        connect(client, &QLocalSocket::readyRead, this, [this, client] { answer(client); });
    }
}

void SingleInstance::answer(QLocalSocket *client) {
    // A partial line waits for the next readyRead.
    if (!client->canReadLine())
        return;
    // Only the exact request line activates and gets the answer. Any other line just closes the
    // connection.
    if (client->readLine() == activateRequest) {
        emit activationRequested();
        client->write(activatedAnswer);
    }
    client->disconnectFromServer();
}

void SingleInstance::onServiceUnregistered(const QString &name) {
    // Signals for other names on the bus are ignored.
    if (name != service())
        return;
    // Disconnecting keeps this warning to a single line.
    disconnect(m_bus.interface(), nullptr, this, nullptr);
    qWarning() << "This copy lost the name" << name << "on the bus: later starts run beside it";
}

void SingleInstance::Activate(const QVariantMap &) {
    emit activationRequested();
}

void SingleInstance::Open(const QStringList &, const QVariantMap &) {
    emit activationRequested();
}

void SingleInstance::ActivateAction(const QString &, const QVariantList &, const QVariantMap &) {
    emit activationRequested();
}

} // namespace velarin
