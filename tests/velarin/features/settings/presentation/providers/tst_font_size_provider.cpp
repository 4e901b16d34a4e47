/*
 * Tests FontSizeNotifier inside a TemporaryApp. Each case either starts empty or writes a raw JSON
 * value into the key-value store, flushes it and restarts. It then initializes storage and reads
 * the notifier. Changes go through awaited tasks. The checks cover the multiplier, the
 * multiplierChanged count and the text the storage service holds, and several cases restart again
 * to show the choice is read back. The static index lookup and stored-text formatting are checked
 * directly.
 */
#include "core/services/key_value_store.h"
#include "core/services/storage_service.h"
#include "features/settings/data/models/font_size_settings.h"
#include "features/settings/presentation/providers/font_size_provider.h"
#include "support/await_task.h"
#include "support/temporary_app.h"

#include <QSignalSpy>
#include <QTest>

using namespace velarin;
using velarin::testing::awaitTask;
using velarin::testing::TemporaryApp;

class TestFontSizeProvider : public QObject {
    Q_OBJECT

    FontSizeNotifier &started(TemporaryApp &app) {
        // Storage is initialized and awaited before the provider is read; every case gets its
        // notifier through here, including after a restart.
        awaitTask(app.container().read(storageServiceProvider).initialize());
        return app.container().read(fontSizeProvider);
    }

    // Writes past the storage service, so a case can plant values the service itself would never
    // store, such as a JSON number or unparsable text.
    void storeRaw(TemporaryApp &app, const QJsonValue &value) {
        auto &store = app.container().read(keyValueStoreProvider);
        // The raw key carries an app- prefix that reads through the storage service leave out
        // (they use font_size_multiplier).
        store.setValue(QStringLiteral("app-font_size_multiplier"), value);
        store.flush();
        // Restarting after the flush makes the next started() call build a fresh notifier from the
        // planted value.
        app.restart();
    }

private slots:
    void firstRunUsesTheDefault() {
        TemporaryApp app;
        auto &fontSize = started(app);
        QCOMPARE(fontSize.multiplier(), 1.0);
        // The default 1.0 sits at index 2, the middle of the five stops.
        QCOMPARE(FontSizeSettings::getIndexFromMultiplier(fontSize.multiplier()), 2);
    }

    void choosingByPositionStoresAndSurvivesARestart_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("storedText");
        QTest::newRow("0") << 0 << 0.7 << "0.7";
        QTest::newRow("1") << 1 << 0.8 << "0.8";
        QTest::newRow("2") << 2 << 1.0 << "1.0";
        QTest::newRow("3") << 3 << 1.2 << "1.2";
        QTest::newRow("4") << 4 << 1.4 << "1.4";
        // Indices outside 0 to 4 do not clamp to an end stop; they fall back to the default 1.0.
        QTest::newRow("past the end") << 5 << 1.0 << "1.0";
        QTest::newRow("before the start") << -1 << 1.0 << "1.0";
    }
    void choosingByPositionStoresAndSurvivesARestart() {
        QFETCH(int, index);
        QFETCH(double, expected);
        QFETCH(QString, storedText);
        TemporaryApp app;
        auto &fontSize = started(app);
        // Because the start differs from every row's target, exactly one multiplierChanged is
        // expected; for example, index 5 moves 0.7 to 1.0.
        awaitTask(fontSize.setFontSizeByIndex(0 == index ? 4 : 0)); // start from another size
        QSignalSpy changed(&fontSize, &FontSizeNotifier::multiplierChanged);
        awaitTask(fontSize.setFontSizeByIndex(index));
        QCOMPARE(fontSize.multiplier(), expected);
        QCOMPARE(changed.count(), 1);
        auto &storage = app.container().read(storageServiceProvider);
        // The storage service holds the multiplier as text, so 1.0 is stored as "1.0", not "1".
        QCOMPARE(storage.read<QString>(QStringLiteral("font_size_multiplier")), storedText);

        // Flushing before the restart is what lets the restarted app read the new value back.
        app.container().read(keyValueStoreProvider).flush();
        app.restart();
        QCOMPARE(started(app).multiplier(), expected);
    }

    // A step moves the slider by one stop; a size none of the stops names counts as "+2x".
    void steppingMovesOneStopWithinTheChoices_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("expected");
        QTest::newRow("larger") << "1.0" << 1 << 1.2;
        QTest::newRow("smaller") << "1.0" << -1 << 0.8;
        QTest::newRow("largest stays") << "1.4" << 1 << 1.4;
        QTest::newRow("smallest stays") << "0.7" << -1 << 0.7;
        // 1.1 matches no stop and counts as stop 3 (1.2), so one step up lands on 1.4 and one step
        // down lands on 1.0.
        QTest::newRow("unknown size, larger") << "1.1" << 1 << 1.4;
        QTest::newRow("unknown size, smaller") << "1.1" << -1 << 1.0;
    }
    void steppingMovesOneStopWithinTheChoices() {
        QFETCH(QString, stored);
        QFETCH(int, steps);
        QFETCH(double, expected);
        TemporaryApp app;
        storeRaw(app, stored);
        auto &fontSize = started(app);
        awaitTask(fontSize.stepFontSize(steps));
        QCOMPARE(fontSize.multiplier(), expected);
        auto &storage = app.container().read(storageServiceProvider);
        // The stored text must match the notifier's own formatting of the resulting multiplier.
        QCOMPARE(storage.read<QString>(QStringLiteral("font_size_multiplier")),
                 FontSizeNotifier::storedText(expected));
    }

    void chooseDefaultGoesBackToOneAndRemembersIt() {
        TemporaryApp app;
        storeRaw(app, QStringLiteral("1.4"));
        auto &fontSize = started(app);
        // chooseDefault is not awaited; the multiplier must already be 1.0 when it returns.
        fontSize.chooseDefault();
        QCOMPARE(fontSize.multiplier(), 1.0);
        app.container().read(keyValueStoreProvider).flush();
        app.restart();
        QCOMPARE(started(app).multiplier(), 1.0);
    }

    void positionIsFoundOnlyForExactMultipliers_data() {
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<int>("index");
        QTest::newRow("0.7") << 0.7 << 0;
        QTest::newRow("1.4") << 1.4 << 4;
        QTest::newRow("1.1 is no choice") << 1.1 << -1;
        // The lookup compares exactly, so a value off by 0.0000001 gets no position, just as 1.1
        // does.
        QTest::newRow("nearly 0.8") << 0.8000001 << -1;
    }
    void positionIsFoundOnlyForExactMultipliers() {
        QFETCH(double, multiplier);
        QFETCH(int, index);
        QCOMPARE(FontSizeSettings::getIndexFromMultiplier(multiplier), index);
    }

    void unusableStoredEntriesKeepTheDefault_data() {
        QTest::addColumn<QJsonValue>("stored");
        QTest::newRow("not a number") << QJsonValue(QStringLiteral("large"));
        // Only text entries are parsed: a JSON number keeps the default, even though 1.2 is a
        // valid stop.
        QTest::newRow("a JSON number, not a text") << QJsonValue(1.2);
        QTest::newRow("empty text") << QJsonValue(QString());
    }
    void unusableStoredEntriesKeepTheDefault() {
        QFETCH(QJsonValue, stored);
        TemporaryApp app;
        storeRaw(app, stored);
        QCOMPARE(started(app).multiplier(), 1.0);
    }

    // A number that parses is kept within the settings slider's sizes; one that is no size at
    // all keeps the default.
    void storedSizeIsKeptWithinTheSlider_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("expected");
        QTest::newRow("a million") << "1e6" << 1.4;
        QTest::newRow("just above the largest") << "1.41" << 1.4;
        // Parsed values are clamped to 0.7..1.4, infinities included; nan, which fits no range,
        // falls back to the default 1.0.
        QTest::newRow("infinity") << "inf" << 1.4;
        QTest::newRow("minus infinity") << "-inf" << 0.7;
        QTest::newRow("not a number") << "nan" << 1.0;
        QTest::newRow("zero") << "0" << 0.7;
        QTest::newRow("negative") << "-1.2" << 0.7;
        QTest::newRow("just below the smallest") << "0.69" << 0.7;
        // Values inside the range but between stops are kept unchanged rather than snapped to a
        // stop.
        QTest::newRow("between two stops stays") << "1.1" << 1.1;
        QTest::newRow("the largest stop") << "1.4" << 1.4;
        QTest::newRow("the smallest stop") << "0.7" << 0.7;
    }
    void storedSizeIsKeptWithinTheSlider() {
        QFETCH(QString, stored);
        QFETCH(double, expected);
        TemporaryApp app;
        storeRaw(app, stored);
        QCOMPARE(started(app).multiplier(), expected);
    }

    void storedTextIsTheShortestDecimalWithAPoint_data() {
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.7") << 0.7 << "0.7";
        // The text is the shortest decimal but always keeps a fractional digit, so 1 becomes
        // "1.0", while 1.25 keeps both digits.
        QTest::newRow("1") << 1.0 << "1.0";
        QTest::newRow("2") << 2.0 << "2.0";
        QTest::newRow("1.25") << 1.25 << "1.25";
    }
    void storedTextIsTheShortestDecimalWithAPoint() {
        QFETCH(double, multiplier);
        QFETCH(QString, text);
        QCOMPARE(FontSizeNotifier::storedText(multiplier), text);
    }
};

QTEST_GUILESS_MAIN(TestFontSizeProvider)
#include "tst_font_size_provider.moc"
