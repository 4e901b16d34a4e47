/*
 * Tests ColorSchemePortal against a fake portal published on a private session bus. It covers
 * decoding, the read at start, following change signals, and staying light without a portal or a
 * bus. A value of 1 reads as dark through any number of variant wrappings; 0 and 2 read as light,
 * and a text or an empty value gives no answer. start() returns before any answer, so the tests
 * wait on the fake's read count or on prefersDark within answerMs. They then count
 * prefersDarkChanged emissions.
 */
#include "core/platform/color_scheme_portal.h"
#include "support/fake_color_scheme_portal.h"

#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

using namespace velarin;
using velarin::testing::FakeColorSchemePortal;

// Runs under its own session bus (dbus-run-session), where the fake is the only portal.
class TestColorSchemePortal : public QObject {
    Q_OBJECT

    // Long enough for a call to the bus and back, and for a missing service to be reported.
    static constexpr int answerMs = 2000;

private slots:
    // Every other test needs the bus, so a missing one fails here once with its cause.
    void initTestCase() { QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus"); }

    void valuesAreDecodedThroughTheirVariants_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expected"); // -1 for no answer, else 0 or 1
        // Wraps a value in a QDBusVariant inside a QVariant, as a D-Bus reply carries it; applying
        // it twice nests two layers.
        const auto wrapped = [](const QVariant &inner) {
            return QVariant::fromValue(QDBusVariant(inner));
        };
        QTest::newRow("prefers dark") << QVariant(uint(1)) << 1;
        QTest::newRow("no preference") << QVariant(uint(0)) << 0;
        QTest::newRow("prefers light") << QVariant(uint(2)) << 0;
        QTest::newRow("once wrapped") << wrapped(uint(1)) << 1;
        QTest::newRow("twice wrapped") << wrapped(wrapped(uint(1))) << 1;
        // A value that is not numeric gives no answer at all, not a light preference.
        QTest::newRow("a text") << QVariant(QStringLiteral("dark")) << -1;
        QTest::newRow("nothing") << QVariant() << -1;
    }
    void valuesAreDecodedThroughTheirVariants() {
        QFETCH(QVariant, value);
        QFETCH(int, expected);
        const std::optional<bool> dark = ColorSchemePortal::prefersDarkFrom(value);
        QCOMPARE(dark.has_value(), expected >= 0);
        if (dark)
            QCOMPARE(int(*dark), expected);
    }

    void thePreferenceIsReadOnStart_data() {
        QTest::addColumn<uint>("value");
        QTest::addColumn<FakeColorSchemePortal::Version>("version");
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << 1u << FakeColorSchemePortal::Version::Current << true;
        QTest::newRow("light") << 2u << FakeColorSchemePortal::Version::Current << false;
        QTest::newRow("older portal, dark") << 1u << FakeColorSchemePortal::Version::Older << true;
        QTest::newRow("older portal, none") << 0u << FakeColorSchemePortal::Version::Older << false;
    }
    void thePreferenceIsReadOnStart() {
        QFETCH(uint, value);
        QFETCH(FakeColorSchemePortal::Version, version);
        QFETCH(bool, dark);
        FakeColorSchemePortal fake(value, version);
        QVERIFY(fake.publish());
        ColorSchemePortal portal;
        QSignalSpy changed(&portal, &ColorSchemePortal::prefersDarkChanged);
        portal.start();
        QVERIFY(!portal.prefersDark()); // the answer comes later: the start never waits for it
        // Waiting for the fake's read first means the light cases are compared only after the
        // portal had the chance to answer.
        QTRY_VERIFY_WITH_TIMEOUT(fake.reads() > 0, answerMs);
        // A dark answer is awaited directly. A light one changes nothing visible, so a fixed 200
        // ms wait gives any wrong change time to show.
        if (dark)
            QTRY_VERIFY_WITH_TIMEOUT(portal.prefersDark(), answerMs);
        else
            QTest::qWait(200);
        QCOMPARE(portal.prefersDark(), dark);
        // Light is the starting value, so only a dark answer emits.
        QCOMPARE(changed.count(), dark ? 1 : 0);
    }

    // The desktop's switches are followed; other settings and unreadable values change nothing.
    void changesAreFollowed() {
        FakeColorSchemePortal fake(0);
        QVERIFY(fake.publish());
        ColorSchemePortal portal;
        QSignalSpy changed(&portal, &ColorSchemePortal::prefersDarkChanged);
        portal.start();
        QTRY_VERIFY_WITH_TIMEOUT(fake.reads() > 0, answerMs);

        fake.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                    1);
        QTRY_VERIFY_WITH_TIMEOUT(portal.prefersDark(), answerMs);
        // Neither another key in the same namespace nor the same key in another namespace may
        // switch the preference back.
        fake.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"),
                    0);
        fake.change(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"),
                    0);
        QTest::qWait(200);
        QVERIFY(portal.prefersDark());
        fake.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                    2);
        QTRY_VERIFY_WITH_TIMEOUT(!portal.prefersDark(), answerMs);
        // One emission for the switch to dark and one for the switch back; the ignored changes
        // added none.
        QCOMPARE(changed.count(), 2);
    }

    void withoutAPortalTheWindowStaysLight() {
        ColorSchemePortal portal;
        QSignalSpy changed(&portal, &ColorSchemePortal::prefersDarkChanged);
        portal.start();
        // No service answers on this bus, so after the wait the portal still has its light default
        // and has never signalled.
        QTest::qWait(300);
        QVERIFY(!portal.prefersDark());
        QCOMPARE(changed.count(), 0);
    }

    void withoutABusTheWindowStaysLight() {
        // A connection under a name that was never opened is not connected; start must still
        // return and leave the default.
        ColorSchemePortal portal(QDBusConnection(QStringLiteral("never connected")));
        portal.start();
        QVERIFY(!portal.prefersDark());
    }
};

QTEST_GUILESS_MAIN(TestColorSchemePortal)
#include "tst_color_scheme_portal.moc"
