/*
 * Tests ThemeModeNotifier against the AppTheme singleton. Raw theme_mode entries are written
 * through the key-value store and the app restarts. The checks cover the notifier's mode and
 * darkness and the singleton's darkness. A choice made with setMode must emit one modeChanged and
 * one paletteChanged, switch the page background and persist as text. A fake colour-scheme portal
 * on the bus drives the System mode, and cleanup sets the singleton back to light after each case.
 */
#include "core/platform/color_scheme_portal.h"
#include "core/services/key_value_store.h"
#include "core/services/storage_service.h"
#include "features/settings/presentation/providers/theme_mode_provider.h"
#include "support/await_task.h"
#include "support/fake_color_scheme_portal.h"
#include "support/temporary_app.h"
#include "themes/app_theme.h"

#include <QSignalSpy>
#include <QTest>

using namespace velarin;
using velarin::testing::awaitTask;
using velarin::testing::FakeColorSchemePortal;
using velarin::testing::TemporaryApp;

// Runs under its own session bus (dbus-run-session): a test that wants a desktop preference
// publishes a fake portal, the others have none.
class TestThemeModeProvider : public QObject {
    Q_OBJECT

    static constexpr int answerMs = 2000;

    // Storage is awaited before the notifier is read, so the notifier starts from whatever the
    // store holds.
    ThemeModeNotifier &started(TemporaryApp &app) {
        awaitTask(app.container().read(storageServiceProvider).initialize());
        return app.container().read(themeModeProvider);
    }

    // Plants the value under the prefixed raw key, flushes and restarts, so started() then reads
    // it as a fresh start would.
    static void storeRaw(TemporaryApp &app, const QJsonValue &value) {
        auto &store = app.container().read(keyValueStoreProvider);
        store.setValue(QStringLiteral("app-theme_mode"), value);
        store.flush();
        app.restart();
    }

    static bool themeIsDark() { return AppTheme::instance()->dark(); }

private slots:
    // AppTheme is one instance for all cases, so without this reset a dark theme left by one case
    // would leak into the next.
    void cleanup() { AppTheme::instance()->setDark(false); }

    void theStoredChoiceIsReadOnStart_data() {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<ThemeMode>("mode");
        QTest::addColumn<bool>("dark");
        QTest::newRow("nothing stored")
            << QJsonValue(QJsonValue::Undefined) << ThemeMode::Light << false;
        QTest::newRow("light") << QJsonValue("light") << ThemeMode::Light << false;
        QTest::newRow("dark") << QJsonValue("dark") << ThemeMode::Dark << true;
        // With no portal published, System resolves to light.
        QTest::newRow("system, no portal") << QJsonValue("system") << ThemeMode::System << false;
        // Unknown text and non-text entries both fall back to Light.
        QTest::newRow("unknown text") << QJsonValue("sepia") << ThemeMode::Light << false;
        QTest::newRow("not a text") << QJsonValue(1) << ThemeMode::Light << false;
    }
    void theStoredChoiceIsReadOnStart() {
        QFETCH(QJsonValue, stored);
        QFETCH(ThemeMode, mode);
        QFETCH(bool, dark);
        TemporaryApp app;
        if (!stored.isUndefined())
            storeRaw(app, stored);
        ThemeModeNotifier &notifier = started(app);
        QCOMPARE(notifier.mode(), mode);
        QCOMPARE(notifier.dark(), dark);
        QCOMPARE(themeIsDark(), dark);
    }

    // A choice shows at once, in the theme too, and is there at the next start.
    void aChoiceSwitchesTheThemeAndSurvivesARestart_data() {
        QTest::addColumn<ThemeMode>("from");
        QTest::addColumn<ThemeMode>("to");
        QTest::addColumn<QString>("storedText");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light to dark") << ThemeMode::Light << ThemeMode::Dark << "dark" << true;
        QTest::newRow("dark to light") << ThemeMode::Dark << ThemeMode::Light << "light" << false;
        QTest::newRow("dark to system")
            << ThemeMode::Dark << ThemeMode::System << "system" << false;
        QTest::newRow("system to dark") << ThemeMode::System << ThemeMode::Dark << "dark" << true;
    }
    void aChoiceSwitchesTheThemeAndSurvivesARestart() {
        QFETCH(ThemeMode, from);
        QFETCH(ThemeMode, to);
        QFETCH(QString, storedText);
        QFETCH(bool, dark);
        TemporaryApp app;
        ThemeModeNotifier &notifier = started(app);
        awaitTask(notifier.setMode(from));
        // The spies are attached after the first setMode, so only the change under test is
        // counted.
        QSignalSpy modes(&notifier, &ThemeModeNotifier::modeChanged);
        QSignalSpy palettes(AppTheme::instance(), &AppTheme::paletteChanged);
        awaitTask(notifier.setMode(to));
        QCOMPARE(modes.count(), 1);
        QCOMPARE(palettes.count(), 1);
        QCOMPARE(themeIsDark(), dark);
        // Beyond the dark flag, the singleton's colours must come from the matching palette.
        const Palette &expected = dark ? Palette::dark() : Palette::light();
        QCOMPARE(AppTheme::instance()->pageBackground(), expected.pageBackground);
        QCOMPARE(app.container()
                     .read(storageServiceProvider)
                     .read<QString>(QStringLiteral("theme_mode")),
                 storedText);

        // Setting the singleton to the opposite state before restarting proves that the restarted
        // notifier itself reapplies the stored choice.
        AppTheme::instance()->setDark(!dark);
        app.restart();
        ThemeModeNotifier &again = started(app);
        QCOMPARE(again.mode(), to);
        QCOMPARE(themeIsDark(), dark);
    }

    // Following the desktop, the theme switches with it; a choice of its own ignores it.
    void theSystemChoiceFollowsTheDesktop() {
        // The fake starts with value 1, which the portal provider is then expected to report as
        // prefersDark.
        FakeColorSchemePortal fake(1);
        QVERIFY(fake.publish());
        TemporaryApp app;
        ThemeModeNotifier &notifier = started(app);
        // Waits until the provider has actually queried the fake and taken its answer, since the
        // reply arrives asynchronously over the bus.
        QTRY_VERIFY_WITH_TIMEOUT(fake.reads() > 0, answerMs);
        QTRY_VERIFY_WITH_TIMEOUT(app.container().read(colorSchemePortalProvider).prefersDark(),
                                 answerMs);
        QVERIFY(!themeIsDark()); // light was chosen

        // Switching to System applies the desktop preference at once, with no need to wait.
        awaitTask(notifier.setMode(ThemeMode::System));
        QVERIFY(themeIsDark());
        // A later desktop change reaches the theme asynchronously, so darkness is polled until it
        // turns light.
        fake.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                    0);
        QTRY_VERIFY_WITH_TIMEOUT(!themeIsDark(), answerMs);

        // Once a mode of its own is chosen, desktop changes must leave the theme alone.
        awaitTask(notifier.setMode(ThemeMode::Dark));
        QVERIFY(themeIsDark());
        fake.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                    1);
        fake.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                    0);
        // Nothing is expected to happen, so a fixed wait gives any stray change time to arrive
        // before the check.
        QTest::qWait(300);
        QVERIFY(themeIsDark());
    }
};

QTEST_GUILESS_MAIN(TestThemeModeProvider)
#include "tst_theme_mode_provider.moc"
