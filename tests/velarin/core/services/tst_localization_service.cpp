/*
 * Checks the localization service inside a throwaway app: every text key the screens look up
 * resolves to a non-blank text, an unknown key comes back unchanged, and the starting locale
 * follows the remembered preference. Each test builds its own TemporaryApp. The started helper
 * reads the service from the app's container and waits for initialize() before any lookup, so no
 * check runs against a table that is not yet loaded.
 */
#include "core/services/key_value_store.h"
#include "core/services/localization_service.h"
#include "support/await_task.h"
#include "support/temporary_app.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QTest>

using namespace velarin;
using velarin::testing::awaitTask;
using velarin::testing::TemporaryApp;

class TestLocalizationService : public QObject {
    Q_OBJECT

    LocalizationService &started(TemporaryApp &app) {
        // The service comes from the app's container, so each TemporaryApp gets its own instance.
        auto &localization = app.container().read(localizationServiceProvider);
        // initialize() returns a coroutine task. Waiting on it here means text(), contains() and
        // locale() below see the loaded texts.
        awaitTask(localization.initialize());
        return localization;
    }

private slots:
    void everyKeyTheScreensUseHasAText_data() {
        QTest::addColumn<QString>("key");
        QStringList keys{"Quran_tafsir",
                         "Search",
                         "enter_search_text",
                         "window_minimize",
                         "window_maximize",
                         "window_restore",
                         "window_close",
                         "Err_name",
                         "Err_email",
                         "Err_note",
                         "Note_send_failed",
                         "Note_sent",
                         "Server_conn_failed",
                         "Search_results",
                         "Search_failed",
                         "Sura",
                         "Quran_juzs",
                         "Homepage",
                         "settings",
                         "about_app",
                         "about_norvath",
                         "norvath_website",
                         "download",
                         "share_app",
                         "developer",
                         "Contact_us",
                         "share_text",
                         "font_size",
                         "preview",
                         "Add_note",
                         "Name",
                         "Email",
                         "Note",
                         "Close",
                         "Save",
                         "Goto_aya"};
        // Adds Juz_1 through Juz_30, giving 30 rows on top of the named keys.
        for (int juz = 1; juz <= 30; ++juz)
            keys << QStringLiteral("Juz_%1").arg(juz);
        // Each row is named after its key, so a failure report says which key lacks a text.
        for (const QString &key : keys)
            QTest::newRow(qPrintable(key)) << key;
    }
    void everyKeyTheScreensUseHasAText() {
        QFETCH(QString, key);
        TemporaryApp app;
        auto &localization = started(app);
        QVERIFY(localization.contains(key));
        // contains() alone would pass for a key mapped to blank text. Trimming also rejects
        // whitespace-only entries.
        QVERIFY(!localization.text(key).trimmed().isEmpty());
    }

    void unknownKeyShowsTheKey() {
        TemporaryApp app;
        QCOMPARE(started(app).text(QStringLiteral("No_such_key")), "No_such_key");
    }

    void rememberedLocaleIsUsedWhenSupported_data() {
        QTest::addColumn<QString>("remembered");
        QTest::newRow("nothing remembered") << QString();
        QTest::newRow("zh remembered") << QStringLiteral("zh");
        QTest::newRow("unsupported locale remembered") << QStringLiteral("fr");
    }
    // All three rows expect zh. With nothing remembered, or with the unsupported fr, the service
    // still settles on zh, and the stored preference ends up as zh in every case.
    void rememberedLocaleIsUsedWhenSupported() {
        QFETCH(QString, remembered);
        TemporaryApp app;
        if (!remembered.isEmpty()) {
            auto &preferences = app.container().read(userDefaultsProvider);
            preferences.setValue(QStringLiteral("locale"), remembered);
            preferences.flush();
            // The value is flushed before restart() so that the restarted app can read it back.
            app.restart();
        }
        auto &localization = started(app);
        QCOMPARE(localization.locale(), "zh");
        // Juz_2 gives 第2卷 from the zh table, so this checks that the texts switched as well as the
        // locale name.
        QCOMPARE(localization.text(QStringLiteral("Juz_2")), "第2卷");
        // This reads what the service left in the preferences, including in the row where nothing
        // was stored beforehand.
        const auto stored = app.container().read(userDefaultsProvider).value("locale");
        QCOMPARE(stored.value_or(QJsonValue()).toString(), "zh");
    }
};

QTEST_GUILESS_MAIN(TestLocalizationService)
#include "tst_localization_service.moc"
