/*
 * Tests MprisService by wrapping a FakeMediaSession, registering the service on the session bus,
 * and then working it only from a separate "desktop" connection. Commands go out through call()
 * and readings come back through property() or GetAll, and each test checks either the commands
 * the fake recorded or the D-Bus types and values that arrived. Change announcements are tested by
 * connecting a PropertiesChangedRecorder to the service's object path and emitting the session's
 * changed signal. mapIn and signatureOf undo the wrapping that Qt's D-Bus layer leaves on received
 * values.
 */
#include "core/platform/media_session.h"
#include "core/platform/mpris_service.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QScopeGuard>
#include <QTest>

using namespace velarin;

namespace {

const QString rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
// Taken from the service's own constant, so the player-interface tests follow whatever name it
// exports.
const QString playerInterface = QString::fromLatin1(MprisService::playerInterface);
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// The track id that a stopped player must report in place of a real track.
const QString noTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

// A player whose readings the test sets, noting every command it is given.
class FakeMediaSession : public MediaSession {
public:
    // The readings the overrides return; tests write these fields directly before emitting
    // changed.
    Status playback = Status::Stopped;
    QString heard;
    QString heardIn;
    bool hasNext = false;
    bool hasPrevious = false;
    bool playable = false;
    qint64 heardFor = 0;
    // Each command override appends its name in call order, and tests compare the whole list, so
    // any extra or repeated call also fails.
    QStringList commands;

    Status status() const override { return playback; }
    QString title() const override { return heard; }
    QString album() const override { return heardIn; }
    bool canGoNext() const override { return hasNext; }
    bool canGoPrevious() const override { return hasPrevious; }
    bool canPlay() const override { return playable; }
    qint64 position() const override { return heardFor; }

    void play() override { commands << QStringLiteral("play"); }
    void pause() override { commands << QStringLiteral("pause"); }
    void togglePlay() override { commands << QStringLiteral("togglePlay"); }
    void stop() override { commands << QStringLiteral("stop"); }
    void next() override { commands << QStringLiteral("next"); }
    void previous() override { commands << QStringLiteral("previous"); }
    void raise() override { commands << QStringLiteral("raise"); }

    // The baseline most tests start from: playing, with album "Chapter 1" and all three capability
    // flags on; onlyWhatChangedIsAnnounced describes its rows as changes from this state.
    void playVerse(const QString &verse) {
        playback = Status::Playing;
        heard = verse;
        heardIn = QStringLiteral("Chapter 1");
        hasNext = hasPrevious = playable = true;
    }
};

// A map sent as a{sv}, however the bus handed it over: as is, in a variant, or still marshalled.
QVariantMap mapIn(QVariant value) {
    // A Properties.Get reply wraps its value in a QDBusVariant, so that wrapper is removed first.
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    // Nested maps and a{sv} arguments arrive still marshalled as a QDBusArgument, and qdbus_cast
    // demarshals them.
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    // Any other value is converted directly; one that is not a map gives an empty map, so the key
    // checks that follow fail rather than crash.
    return value.toMap();
}

// Reports the D-Bus signature of a value that is still marshalled, which proves how it crossed the
// bus, for example "a{sv}" for Metadata.
QString signatureOf(const QVariant &value) {
    const QVariant inner = value.metaType() == QMetaType::fromType<QDBusVariant>()
                               ? value.value<QDBusVariant>().variant()
                               : value;
    return inner.value<QDBusArgument>().currentSignature();
}

// Keeps each PropertiesChanged the player sends.
class PropertiesChangedRecorder : public QObject {
    Q_OBJECT
public:
    // Messages are kept in arrival order; tests count them and inspect the first.
    QList<QDBusMessage> received;

public slots:
    // Connected with an old-style SLOT string, so this parameter list must stay exactly
    // (QDBusMessage).
    void record(const QDBusMessage &message) { received << message; }
};

} // namespace

// Runs under its own session bus (dbus-run-session). The desktop's side talks over a connection
// of its own, so everything it reads went through the bus's wire format.
class TestMprisService : public QObject {
    Q_OBJECT

    QDBusConnection m_desktop{QString()};

    // Calls the service's object path on the given interface. The service defaults to the shared
    // name, and aSecondInstanceTakesANameOfItsOwn passes its per-instance name instead.
    QDBusMessage call(const QString &interface, const QString &method,
                      const QVariantList &arguments = {},
                      const QString &service = QString::fromLatin1(MprisService::serviceName)) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            service, QString::fromLatin1(MprisService::objectPath), interface, method);
        message.setArguments(arguments);
        // The player answers on this thread, so the caller must keep its events flowing.
        return m_desktop.call(message, QDBus::BlockWithGui);
    }

    // Returns the first reply argument, still wrapped in QDBusVariant. An error reply gives an
    // invalid QVariant, so a comparison fails instead of reading the error's arguments as a value.
    QVariant property(const QString &interface, const QString &name) {
        const QDBusMessage reply =
            call(propertiesInterface, QStringLiteral("Get"), {interface, name});
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0) : QVariant();
    }

private slots:
    // The service registers on sessionBus() while the tests read through the "desktop" connection,
    // so both must be connected before any test runs.
    void initTestCase() {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus");
        m_desktop =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("desktop"));
        QVERIFY(m_desktop.isConnected());
    }

    // The connection was opened under the name "desktop", so it is closed by that name.
    void cleanupTestCase() { QDBusConnection::disconnectFromBus(QStringLiteral("desktop")); }

    // Each row pairs a root-interface property with the exact value it must read after crossing
    // the bus.
    void thePlayerIsNamedOnTheBus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("identity") << "Identity" << QVariant(QStringLiteral("Velarin"));
        QTest::newRow("desktop entry")
            << "DesktopEntry" << QVariant(QStringLiteral("com.norvath.velarin"));
        QTest::newRow("can raise") << "CanRaise" << QVariant(true);
        QTest::newRow("cannot quit") << "CanQuit" << QVariant(false);
        QTest::newRow("no track list") << "HasTrackList" << QVariant(false);
        QTest::newRow("no uri schemes") << "SupportedUriSchemes" << QVariant(QStringList());
    }
    // A fresh fake and service are built for each row, and the registration is confirmed from the
    // desktop's connection before the property is read.
    void thePlayerIsNamedOnTheBus() {
        QFETCH(QString, name);
        QFETCH(QVariant, expected);
        FakeMediaSession session;
        MprisService service(session, nullptr);
        QVERIFY(service.registerOn(QDBusConnection::sessionBus()));
        QVERIFY(m_desktop.interface()->isServiceRegistered(
            QString::fromLatin1(MprisService::serviceName)));
        // Get returns a variant, so the value is unwrapped before the comparison.
        QCOMPARE(property(rootInterface, name).value<QDBusVariant>().variant(), expected);
    }

    // A rival connection holds the shared name first. The service must then register the shared
    // name with ".instance" and this process id appended; for pid 4242 that is the shared name
    // followed by ".instance4242".
    void aSecondInstanceTakesANameOfItsOwn() {
        const QString shared = QString::fromLatin1(MprisService::serviceName);
        QDBusConnection rival =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("rival"));
        // The guard releases the rival's name and connection even when a QVERIFY returns early, so
        // later tests find the shared name free.
        const auto rivalQuits = qScopeGuard([&rival, &shared] {
            rival.unregisterService(shared);
            QDBusConnection::disconnectFromBus(QStringLiteral("rival"));
        });
        QVERIFY(rival.registerService(shared));
        FakeMediaSession session;
        MprisService service(session, nullptr);
        QVERIFY(service.registerOn(QDBusConnection::sessionBus()));
        const QString own =
            shared + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
        QCOMPARE(service.registeredName(), own);
        // The shared name stays with the rival; the service did not take it over.
        QCOMPARE(m_desktop.interface()->serviceOwner(shared).value(), rival.baseService());
        // A Raise sent to the instance name must still reach this session's fake.
        const QDBusMessage reply = call(rootInterface, QStringLiteral("Raise"), {}, own);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        QCOMPARE(session.commands, QStringList{QStringLiteral("raise")});
    }

    // Each row maps a bus method to the command list the fake must record; Quit expects an empty
    // list, yet it must still get a normal reply.
    void commandsReachTheSession_data() {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("commands");
        const QString player = playerInterface;
        QTest::newRow("play") << player << "Play" << QStringList{"play"};
        QTest::newRow("pause") << player << "Pause" << QStringList{"pause"};
        QTest::newRow("play or pause") << player << "PlayPause" << QStringList{"togglePlay"};
        QTest::newRow("stop") << player << "Stop" << QStringList{"stop"};
        QTest::newRow("next") << player << "Next" << QStringList{"next"};
        QTest::newRow("previous") << player << "Previous" << QStringList{"previous"};
        QTest::newRow("raise") << rootInterface << "Raise" << QStringList{"raise"};
        QTest::newRow("quit is ignored") << rootInterface << "Quit" << QStringList();
    }
    void commandsReachTheSession() {
        QFETCH(QString, interface);
        QFETCH(QString, method);
        QFETCH(QStringList, commands);
        FakeMediaSession session;
        // The fake starts out playing, so it reports every capability.
        session.playVerse(QStringLiteral("Verse 1"));
        MprisService service(session, nullptr);
        QVERIFY(service.registerOn(QDBusConnection::sessionBus()));
        const QDBusMessage reply = call(interface, method);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        QCOMPARE(session.commands, commands);
    }

    // GetAll on the player interface, checked for the D-Bus types that clients read, not just the
    // values.
    void thePlayerReadsInTheTypesClientsExpect() {
        FakeMediaSession session;
        session.playVerse(QStringLiteral("Verse 1"));
        // The position is set as a qint64 and must arrive as a 64-bit integer with the same value,
        // 2500000.
        session.heardFor = 2'500'000;
        MprisService service(session, nullptr);
        QVERIFY(service.registerOn(QDBusConnection::sessionBus()));

        const QDBusMessage reply =
            call(propertiesInterface, QStringLiteral("GetAll"), {playerInterface});
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        // The whole reply is a single a{sv} argument.
        QCOMPARE(reply.signature(), QStringLiteral("a{sv}"));
        const QVariantMap all = mapIn(reply.arguments().value(0));
        QCOMPARE(all.value(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Playing")));
        // Metadata must cross as a nested a{sv}, not as some other container.
        QCOMPARE(signatureOf(all.value(QStringLiteral("Metadata"))), QStringLiteral("a{sv}"));
        const QVariantMap metadata = mapIn(all.value(QStringLiteral("Metadata")));
        const QVariant trackId = metadata.value(QStringLiteral("mpris:trackid"));
        // The track id must be an object path, not a string holding a path.
        QCOMPARE(trackId.metaType(), QMetaType::fromType<QDBusObjectPath>());
        QVERIFY(trackId.value<QDBusObjectPath>().path().startsWith("/org/velarin/track/"));
        QCOMPARE(metadata.value(QStringLiteral("xesam:title")),
                 QVariant(QStringLiteral("Verse 1")));
        QCOMPARE(metadata.value(QStringLiteral("xesam:album")),
                 QVariant(QStringLiteral("Chapter 1")));
        // Asked for when the media controls need it, not announced.
        QCOMPARE(all.value(QStringLiteral("Position")), QVariant(qlonglong(2'500'000)));
        QCOMPARE(all.value(QStringLiteral("Rate")), QVariant(1.0));
        QCOMPARE(all.value(QStringLiteral("Volume")), QVariant(1.0));
        // The fake has no reading for CanPause or CanControl, so these two show what the service
        // reports for a playing session.
        for (const char *can : {"CanGoNext", "CanGoPrevious", "CanPlay", "CanPause", "CanControl"})
            QVERIFY2(all.value(QString::fromLatin1(can)) == QVariant(true), can);
        // CanSeek stays false even though a position is reported.
        QCOMPARE(all.value(QStringLiteral("CanSeek")), QVariant(false));
    }

    void aStoppedPlayerHasNoTrack() {
        // The fake's defaults: Stopped, with an empty title and album.
        FakeMediaSession session;
        MprisService service(session, nullptr);
        QVERIFY(service.registerOn(QDBusConnection::sessionBus()));
        const QVariantMap metadata = mapIn(property(playerInterface, QStringLiteral("Metadata")));
        // A stopped player's Metadata holds only the track id, with no title or album keys.
        QCOMPARE(metadata.keys(), QStringList{QStringLiteral("mpris:trackid")});
        QCOMPARE(metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
                 noTrack);
        QCOMPARE(property(playerInterface, QStringLiteral("PlaybackStatus"))
                     .value<QDBusVariant>()
                     .variant(),
                 QVariant(QStringLiteral("Stopped")));
    }

    // From a verse playing with verses on both sides, one change of the session's readings.
    void onlyWhatChangedIsAnnounced_data() {
        // The status is carried as an int and cast back to MediaSession::Status before it is set
        // on the fake.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("canGoNext");
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<QString>("statusShown");
        const auto status = [](MediaSession::Status value) { return int(value); };
        // The expected names are listed in alphabetical order because they are compared with
        // QVariantMap::keys(), which returns keys sorted.
        QTest::newRow("pausing") << status(MediaSession::Status::Paused) << "Verse 1" << true
                                 << QStringList{"CanPause", "PlaybackStatus"} << "Paused";
        QTest::newRow("the next verse") << status(MediaSession::Status::Playing) << "Verse 2"
                                        << true << QStringList{"Metadata"} << "Playing";
        QTest::newRow("the last verse") << status(MediaSession::Status::Playing) << "Verse 1"
                                        << false << QStringList{"CanGoNext"} << "Playing";
        // Stopping clears the title and album, so Metadata changes and its track id becomes the
        // no-track path.
        QTest::newRow("stopping") << status(MediaSession::Status::Stopped) << "" << true
                                  << QStringList{"CanPause", "Metadata", "PlaybackStatus"}
                                  << "Stopped";
        // The readings are unchanged, so the only message expected is the one for the later
        // CanPlay change.
        QTest::newRow("nothing") << status(MediaSession::Status::Playing) << "Verse 1" << true
                                 << QStringList() << "Playing";
    }
    // The rows are applied in a single changed emission. A second emission that changes only
    // CanPlay then acts as a marker for when the first change's announcement has arrived.
    void onlyWhatChangedIsAnnounced() {
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(bool, canGoNext);
        QFETCH(QStringList, announced);
        QFETCH(QString, statusShown);
        FakeMediaSession session;
        session.playVerse(QStringLiteral("Verse 1"));
        MprisService service(session, nullptr);
        QVERIFY(service.registerOn(QDBusConnection::sessionBus()));
        PropertiesChangedRecorder recorder;
        // An empty service matches any sender. The connection is made before any change, so no
        // announcement can be missed.
        QVERIFY(m_desktop.connect(QString(), QString::fromLatin1(MprisService::objectPath),
                                  propertiesInterface, QStringLiteral("PropertiesChanged"),
                                  &recorder, SLOT(record(QDBusMessage))));
        // The track id before the change, used to check that a new verse or a stop changes it.
        const QString trackBefore = mapIn(property(playerInterface, QStringLiteral("Metadata")))
                                        .value(QStringLiteral("mpris:trackid"))
                                        .value<QDBusObjectPath>()
                                        .path();

        session.playback = MediaSession::Status(status);
        session.heard = title;
        // The album is cleared together with the title, so a stop leaves no part of a track
        // behind.
        session.heardIn = title.isEmpty() ? QString() : QStringLiteral("Chapter 1");
        session.hasNext = canGoNext;
        emit session.changed();
        // A change announced after it: the bus keeps the order, so once this one has arrived,
        // anything announced for the change above has too.
        session.playable = false;
        emit session.changed();
        // Two messages are expected, one for the change and one for the marker. When the change
        // altered nothing, only the marker's message arrives.
        QTRY_COMPARE(recorder.received.size(), announced.isEmpty() ? 1 : 2);

        const QDBusMessage first = recorder.received.constFirst();
        // PropertiesChanged carries the interface, a map of changed values, and a list of
        // invalidated names. The list must be empty so that every change carries its new value.
        QCOMPARE(first.signature(), QStringLiteral("sa{sv}as"));
        QCOMPARE(first.arguments().value(0).toString(), playerInterface);
        QCOMPARE(first.arguments().value(2).toStringList(), QStringList());
        const QVariantMap changed = mapIn(first.arguments().value(1));
        if (announced.isEmpty()) {
            // With nothing changed, the first message is the marker's, and it reports only
            // CanPlay.
            QCOMPARE(changed.keys(), QStringList{QStringLiteral("CanPlay")});
            return;
        }
        QCOMPARE(changed.keys(), announced);
        if (changed.contains(QStringLiteral("PlaybackStatus")))
            QCOMPARE(changed.value(QStringLiteral("PlaybackStatus")).toString(), statusShown);
        if (changed.contains(QStringLiteral("Metadata"))) {
            const QVariantMap metadata = mapIn(changed.value(QStringLiteral("Metadata")));
            QCOMPARE(metadata.value(QStringLiteral("xesam:title")).toString(), title);
            const QString track =
                metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path();
            // A new title and a stop must both change the track id, but only the stop may give the
            // no-track path.
            QVERIFY(track != trackBefore);
            QCOMPARE(track == noTrack, title.isEmpty());
        }
    }

    // Registering on a connection that never connected must return false, log exactly one line
    // mentioning "bus", and leave no registered name. Later changes must still be handled without
    // a bus.
    void withoutABusTheApplicationRunsOn() {
        FakeMediaSession session;
        MprisService service(session, nullptr);
        testing::LogCapture log;
        QVERIFY(!service.registerOn(QDBusConnection(QStringLiteral("never connected"))));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.contains(testing::logLineWith({QStringLiteral("bus")})));
        QVERIFY(service.registeredName().isEmpty());
        session.playVerse(QStringLiteral("Verse 1"));
        emit session.changed(); // announced to nobody
    }
};

// A GUI-less main still runs a QCoreApplication event loop, which BlockWithGui calls and QTRY_
// waits depend on.
QTEST_GUILESS_MAIN(TestMprisService)
#include "tst_mpris_service.moc"
