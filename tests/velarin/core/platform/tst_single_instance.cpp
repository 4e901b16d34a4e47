/*
 * Tests SingleInstance, whose claim() decides whether this start runs first, hands over to a
 * running copy, or gives up on one that does not answer. Most cases run twice: once on the session
 * bus, and once with no bus, where the per-test socket path set in init() is how starts find each
 * other. Other starts run as helper processes through OtherStart, and the test watches their
 * output for the lines "first", "activated" and "handed over". RefusingBus starts a private bus
 * daemon that denies the application's name, so the socket fallback can be tested. signaturesIn
 * parses introspection XML to check the exported method signatures.
 */
#include "core/platform/single_instance.h"
#include "support/log_capture.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <thread>

using namespace velarin;
using Start = SingleInstance::Start;

namespace {

const QString appName = QString::fromLatin1(SingleInstance::serviceName);
const QString appPath = QString::fromLatin1(SingleInstance::objectPath);
const QString appInterface = QString::fromLatin1(SingleInstance::interfaceName);
// A start in another process answers or ends within this.
constexpr int startMs = SingleInstance::answerTimeoutMs + 5000;

// Bus::None means both a connection that is never made and a helper environment with no bus
// address.
enum class Bus { Session, None };

// Another start of the application in a process of its own (single_instance_start).
class OtherStart {
public:
    // The helper is the program named by SINGLE_INSTANCE_START, given the socket path as its only
    // argument.
    OtherStart(const QProcessEnvironment &environment, const QString &socketPath) {
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(SINGLE_INSTANCE_START), {socketPath});
    }
    // Killing and reaping the helper means no helper outlives its test and holds the name or
    // socket into the next one.
    ~OtherStart() {
        m_process.kill();
        m_process.waitForFinished();
    }
    // Copying is disabled because each object owns its process.
    OtherStart(const OtherStart &) = delete;
    OtherStart &operator=(const OtherStart &) = delete;

    // Whether it has printed `line` by now.
    bool said(const QByteArray &line) {
        // readAllStandardOutput drains the pipe, so output is accumulated across calls. Whole
        // lines are compared, so "first" does not match a longer line.
        m_output += m_process.readAllStandardOutput();
        return m_output.split('\n').contains(line);
    }
    bool ended() const { return m_process.state() == QProcess::NotRunning; }
    int exitCode() const {
        // A helper ended by a signal reports -1, so a killed process can never pass as exit code
        // 0.
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    pid_t pid() const { return pid_t(m_process.processId()); }
    // Used with SIGSTOP to freeze the helper while it still holds the name or socket.
    void signal(int number) { ::kill(pid(), number); }
    // QProcess::kill sends SIGKILL, so the helper gets no chance to remove its socket.
    void crash() {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

// A session bus of the test's own whose policy lets nobody own the application's name.
class RefusingBus {
public:
    // The policy allows owning any name except the application's, and the bus listens in a fresh
    // socket in the test folder. If the config cannot be written, the address stays empty, which
    // the test checks.
    explicit RefusingBus(const QString &folder) {
        const QString config = folder + QStringLiteral("/refusing_bus.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
    <deny own="%2"/>
  </policy>
</busconfig>
)")
                       .arg(folder, appName)
                       .toUtf8());
        file.close();
        // --nofork keeps the daemon as this process's child so kill() ends it, and
        // --print-address=1 writes its address to stdout.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                        QStringLiteral("--config-file=") + config});
        // If the daemon fails to start or prints nothing, the address stays empty.
        if (m_daemon.waitForStarted() && m_daemon.waitForReadyRead())
            m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    }
    ~RefusingBus() {
        // The named connection is dropped before the daemon it talks to is killed.
        QDBusConnection::disconnectFromBus(QStringLiteral("refusing"));
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    QString address() const { return m_address; }
    QDBusConnection connect() const {
        return QDBusConnection::connectToBus(m_address, QStringLiteral("refusing"));
    }

private:
    QProcess m_daemon;
    QString m_address;
};

// The argument types of each method the bus lists for the object, such as "asa{sv}".
QMap<QString, QString> signaturesIn(const QString &introspection) {
    // For each method, concatenates the type of each of its arg elements in order, inputs and
    // outputs alike. For example, Open with "as" and "a{sv}" gives "asa{sv}". The lazy match keeps
    // each method's args separate, and a method with no args maps to an empty string.
    QMap<QString, QString> signatures;
    static const QRegularExpression method(
        QStringLiteral(R"re(<method name="(\w+)">(.*?)</method>)re"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression argument(QStringLiteral(R"re(<arg [^>]*type="([^"]+)")re"));
    for (const auto &found : method.globalMatch(introspection)) {
        QString &signature = signatures[found.captured(1)];
        for (const auto &arg : argument.globalMatch(found.captured(2)))
            signature += arg.captured(1);
    }
    return signatures;
}

} // namespace

// Runs under its own session bus (dbus-run-session). Later starts run as processes of their own,
// with or without that bus; the desktop's side calls over a connection of its own.
class TestSingleInstance : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_socketPath;
    int m_tests = 0;
    QDBusConnection m_desktop{QString()};

    // For Bus::None, the SingleInstance gets a connection under a name that was never connected,
    // so it sees no bus.
    QDBusConnection busFor(Bus bus) const {
        return bus == Bus::Session ? QDBusConnection::sessionBus()
                                   : QDBusConnection(QStringLiteral("never connected"));
    }

    // The environment of a start: the session bus, or none at all (nor one the bus library would
    // find in the runtime folder or start for the display).
    QProcessEnvironment environmentFor(Bus bus) const {
        // For Bus::Session, the test's own environment, including its bus address, is passed on
        // unchanged.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (bus == Bus::None) {
            environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
            environment.remove(QStringLiteral("DISPLAY"));
            // The runtime folder points at the empty test folder, so no bus socket can be found
            // there.
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.path());
        }
        return environment;
    }

    // Calls the application's name and path directly, defaulting to its own interface; Introspect
    // passes a different one.
    QDBusMessage callApplication(const QString &method, const QVariantList &arguments,
                                 const QString &interface = appInterface) {
        QDBusMessage message = QDBusMessage::createMethodCall(appName, appPath, interface, method);
        message.setArguments(arguments);
        // The application answers on this thread, so the caller must keep its events flowing.
        return m_desktop.call(message, QDBus::BlockWithGui);
    }

    // Shared by the _data functions that run a case both with and without the session bus.
    static void addBusRows() {
        QTest::addColumn<Bus>("bus");
        QTest::newRow("session bus") << Bus::Session;
        QTest::newRow("no session bus") << Bus::None;
    }

private slots:
    void initTestCase() {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus");
        // The temporary folder holds every socket path and the refusing bus's files, so tests
        // cannot run without it.
        QVERIFY(m_folder.isValid());
        m_desktop =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("desktop"));
        QVERIFY(m_desktop.isConnected());
    }

    // Each test gets its own numbered socket path, the first ending in "-1", so a socket left
    // behind by one test, as the crash test does, never affects the next.
    void init() { m_socketPath = m_folder.filePath(QStringLiteral("velarin-%1").arg(++m_tests)); }

    void cleanupTestCase() { QDBusConnection::disconnectFromBus(QStringLiteral("desktop")); }

    void aLaterStartHandsOverToTheRunningCopy_data() { addBusRows(); }
    // This process claims first and a helper starts second; the helper must report a handover,
    // exit 0, and cause exactly one activation here.
    void aLaterStartHandsOverToTheRunningCopy() {
        QFETCH(Bus, bus);
        SingleInstance first(busFor(bus), m_socketPath);
        QSignalSpy activations(&first, &SingleInstance::activationRequested);
        QCOMPARE(first.claim(), Start::First);
        if (bus == Bus::Session) {
            QCOMPARE(m_desktop.interface()->serviceOwner(appName).value(),
                     QDBusConnection::sessionBus().baseService());
            // On the bus, the first start holds the name and must not also create a socket.
            QVERIFY2(!QFileInfo::exists(m_socketPath), "a socket beside the bus");
        }

        OtherStart second(environmentFor(bus), m_socketPath);
        QTRY_VERIFY_WITH_TIMEOUT(second.ended(), startMs);
        QVERIFY(second.said("handed over"));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(activations.size(), 1);
    }

    void aLaterStartReachesACopyInAnotherProcess_data() { addBusRows(); }
    // The roles are reversed: the helper runs first and this process is the later start.
    void aLaterStartReachesACopyInAnotherProcess() {
        QFETCH(Bus, bus);
        OtherStart first(environmentFor(bus), m_socketPath);
        QTRY_VERIFY_WITH_TIMEOUT(first.said("first"), startMs);

        SingleInstance second(busFor(bus), m_socketPath);
        QSignalSpy activations(&second, &SingleInstance::activationRequested);
        QCOMPARE(second.claim(), Start::HandedOver);
        QTRY_VERIFY(first.said("activated"));
        // The helper keeps running after it is activated, and the start that handed over emits no
        // activation itself.
        QVERIFY(!first.ended());
        QCOMPARE(activations.size(), 0);
        // The name stays with the helper.
        if (bus == Bus::Session)
            QVERIFY(m_desktop.interface()->serviceOwner(appName).value() !=
                    QDBusConnection::sessionBus().baseService());
    }

    // A copy that holds the name or the socket but never answers: the later start gives up and
    // does not run beside it.
    void aFrozenCopyIsNotRunBeside_data() { addBusRows(); }
    void aFrozenCopyIsNotRunBeside() {
        QFETCH(Bus, bus);
        OtherStart first(environmentFor(bus), m_socketPath);
        QTRY_VERIFY_WITH_TIMEOUT(first.said("first"), startMs);
        // SIGSTOP freezes the helper while it still holds the name or socket, so it never answers.
        first.signal(SIGSTOP);

        SingleInstance second(busFor(bus), m_socketPath);
        testing::LogCapture log;
        // claim() reports Unanswered and logs exactly one line mentioning "answer"; startMs leaves
        // room for its answer timeout.
        QCOMPARE(second.claim(), Start::Unanswered);
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.contains(testing::logLineWith({QStringLiteral("answer")})));
    }

    // Closed while a later start asks it: the later start takes the name or the socket over and
    // runs, rather than give up as it does with a copy that goes on without answering.
    void aCopyThatEndsWhileAskedLeavesItsPlace_data() { addBusRows(); }
    void aCopyThatEndsWhileAskedLeavesItsPlace() {
        QFETCH(Bus, bus);
        OtherStart ending(environmentFor(bus), m_socketPath);
        QTRY_VERIFY_WITH_TIMEOUT(ending.said("first"), startMs);
        ending.signal(SIGSTOP);
        // The kill comes from another thread because claim() blocks this one while it waits.
        std::thread endsSoon([pid = ending.pid()] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            ::kill(pid, SIGKILL);
        });

        SingleInstance next(busFor(bus), m_socketPath);
        const Start start = next.claim();
        // The thread is joined before the comparison, so an early return from QCOMPARE never
        // destroys a joinable std::thread, which would call std::terminate.
        endsSoon.join();
        QCOMPARE(start, Start::First);
    }

    void theApplicationInterfaceActivates_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("signature");
        // The a{sv} platform data that all three methods take as their last argument.
        const QVariant platformData =
            QVariantMap{{QStringLiteral("desktop-startup-id"), QStringLiteral("launcher-1")}};
        QTest::newRow("Activate") << "Activate" << QVariantList{platformData} << "a{sv}";
        QTest::newRow("Open") << "Open"
                              << QVariantList{QStringList{QStringLiteral("file:///tmp/a")},
                                              platformData}
                              << "asa{sv}";
        QTest::newRow("ActivateAction")
            << "ActivateAction"
            << QVariantList{QStringLiteral("bookmarks"), QVariantList{QVariant(1)}, platformData}
            << "sava{sv}";
    }
    // Checks the method's signature as the bus lists it, that a correct call activates once, and
    // that a wrongly typed call gets an error and no second activation.
    void theApplicationInterfaceActivates() {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, signature);
        SingleInstance first(QDBusConnection::sessionBus(), m_socketPath);
        QSignalSpy activations(&first, &SingleInstance::activationRequested);
        QCOMPARE(first.claim(), Start::First);

        const QDBusMessage introspection =
            callApplication(QStringLiteral("Introspect"), {},
                            QStringLiteral("org.freedesktop.DBus.Introspectable"));
        // The introspection XML is the first reply argument.
        const QString description = introspection.arguments().value(0).toString();
        QVERIFY2(description.contains(QStringLiteral("<interface name=\"%1\">").arg(appInterface)),
                 qPrintable(description));
        QCOMPARE(signaturesIn(description).value(method), signature);

        const QDBusMessage reply = callApplication(method, arguments);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        QCOMPARE(activations.size(), 1);
        // A single string matches none of the three signatures.
        const QDBusMessage wrong = callApplication(method, {QStringLiteral("not its arguments")});
        QCOMPARE(wrong.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(activations.size(), 1);
    }

    // A helper killed outright with no bus leaves its socket file behind, and a new start must
    // still claim First over that socket.
    void aStaleSocketDoesNotBlockTheNextStart() {
        {
            OtherStart crashed(environmentFor(Bus::None), m_socketPath);
            QTRY_VERIFY_WITH_TIMEOUT(crashed.said("first"), startMs);
            crashed.crash();
        }
        // This check confirms the case really starts with a socket left behind.
        QVERIFY2(QFileInfo::exists(m_socketPath), "the crashed copy left no socket");

        SingleInstance first(busFor(Bus::None), m_socketPath);
        QSignalSpy activations(&first, &SingleInstance::activationRequested);
        QCOMPARE(first.claim(), Start::First);
        OtherStart second(environmentFor(Bus::None), m_socketPath);
        QTRY_VERIFY_WITH_TIMEOUT(second.ended(), startMs);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(activations.size(), 1);
    }

    // The refusing bus denies the name, so the first start must fall back to the socket, and a
    // helper on the same bus must reach it there.
    void aBusThatRefusesTheNameLeavesItToTheSocket() {
        RefusingBus refusing(m_folder.path());
        QVERIFY2(!refusing.address().isEmpty(), "the test's bus did not start");
        QDBusConnection bus = refusing.connect();
        QVERIFY(bus.isConnected());

        SingleInstance first(bus, m_socketPath);
        QSignalSpy activations(&first, &SingleInstance::activationRequested);
        {
            testing::LogCapture log;
            QCOMPARE(first.claim(), Start::First);
            QCOMPARE(log.lines().size(), 1);
            // The refused name is logged exactly once, with a line mentioning "refused", and the
            // start still runs as the first.
            QVERIFY(log.contains(testing::logLineWith({QStringLiteral("refused")})));
        }
        QProcessEnvironment environment = environmentFor(Bus::Session);
        // The helper is pointed at the refusing bus, so its own name request fails too and it
        // meets the first start through the socket.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), refusing.address());
        OtherStart second(environment, m_socketPath);
        QTRY_VERIFY_WITH_TIMEOUT(second.ended(), startMs);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(activations.size(), 1);
    }

    // Releasing the name from the same connection must produce exactly one log line mentioning
    // "lost". The 200 ms wait then catches any repeated report.
    void losingTheNameIsToldOnce() {
        SingleInstance first(QDBusConnection::sessionBus(), m_socketPath);
        QCOMPARE(first.claim(), Start::First);
        testing::LogCapture log;
        QVERIFY(QDBusConnection::sessionBus().unregisterService(appName));
        QTRY_COMPARE(log.lines().size(), 1);
        QVERIFY(log.contains(testing::logLineWith({QStringLiteral("lost")})));
        QTest::qWait(200);
        QCOMPARE(log.lines().size(), 1);
    }
};

// A GUI-less main still runs the event loop that BlockWithGui calls, QSignalSpy and the QTRY_
// waits depend on.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
