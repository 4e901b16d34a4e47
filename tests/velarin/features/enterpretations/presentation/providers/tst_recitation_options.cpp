/*
 * Checks that RecitationOptions reads its five settings from StorageService when it is built and
 * writes each setter's value back, so a later instance over the same storage starts from the
 * earlier choices. A TemporaryApp supplies the provider container, and the storage must be
 * initialized with awaitTask before any options object is built. The data-driven test writes
 * out-of-range raw values directly under the storage keys. It then checks that reading them gives
 * the defaults and that setting them leaves the defaults in place.
 */
#include "core/providers/provider_container.h"
#include "core/services/storage_service.h"
#include "features/enterpretations/presentation/providers/recitation_options.h"
#include "support/await_task.h"
#include "support/temporary_app.h"

#include <QTest>

using namespace velarin;
using namespace velarin::testing;

class TestRecitationOptions : public QObject {
    Q_OBJECT

private slots:
    // What one run chose is what the next one starts with.
    void choicesAreRemembered() {
        TemporaryApp app;
        StorageService &storage = app.container().read(storageServiceProvider);
        // Initialization must finish before RecitationOptions reads from storage, so the
        // constructor is handed a ready service.
        awaitTask(storage.initialize());
        {
            // The inner scope destroys this object before the next one is built, so the second
            // object can only see what reached storage, not in-memory state.
            RecitationOptions options(storage);
            QVERIFY(!options.continuous());
            QCOMPARE(options.verseRepeat(), 1);
            QCOMPARE(options.rangeRepeat(), 1);
            QCOMPARE(options.speed(), 1.0);
            QCOMPARE(options.repeatPause(), 0.0);
            options.setContinuous(true);
            // withoutEnd goes through the same setter and storage as an ordinary count and must
            // come back equal.
            options.setVerseRepeat(RecitationOptions::withoutEnd);
            options.setRangeRepeat(3);
            options.setSpeed(0.75);
            options.setRepeatPause(1.5);
        }
        RecitationOptions next(storage);
        QVERIFY(next.continuous());
        QCOMPARE(next.verseRepeat(), RecitationOptions::withoutEnd);
        QCOMPARE(next.rangeRepeat(), 3);
        QCOMPARE(next.speed(), 0.75);
        QCOMPARE(next.repeatPause(), 1.5);
    }

    // Values that are not among the choices, stored by hand or by another version, read as the
    // defaults, and are refused when set.
    void otherValuesAreNotTaken_data() {
        QTest::addColumn<qint64>("verseRepeat");
        QTest::addColumn<qint64>("rangeRepeat");
        QTest::addColumn<qint64>("speedPercent");
        QTest::addColumn<qint64>("repeatPausePercent");
        QTest::newRow("four times, range five times, 2 x, a silence of 3 x")
            << qint64(4) << qint64(5) << qint64(200) << qint64(300);
        QTest::newRow("negative") << qint64(-1) << qint64(-3) << qint64(-100) << qint64(-100);
    }
    void otherValuesAreNotTaken() {
        QFETCH(qint64, verseRepeat);
        QFETCH(qint64, rangeRepeat);
        QFETCH(qint64, speedPercent);
        QFETCH(qint64, repeatPausePercent);
        TemporaryApp app;
        StorageService &storage = app.container().read(storageServiceProvider);
        awaitTask(storage.initialize());
        // The keys are written by hand. Speed and pause are stored as whole percents, so 200
        // stands for a speed of 2.0 and 300 for a pause of 3.0.
        awaitTask(storage.write(QStringLiteral("recitation_verse_repeat"), verseRepeat));
        awaitTask(storage.write(QStringLiteral("recitation_range_repeat"), rangeRepeat));
        awaitTask(storage.write(QStringLiteral("recitation_speed_percent"), speedPercent));
        awaitTask(
            storage.write(QStringLiteral("recitation_repeat_pause_percent"), repeatPausePercent));

        RecitationOptions options(storage);
        QCOMPARE(options.verseRepeat(), 1);
        QCOMPARE(options.rangeRepeat(), 1);
        QCOMPARE(options.speed(), 1.0);
        QCOMPARE(options.repeatPause(), 0.0);
        // The same values are then set through the setters, converted the same way (200 percent
        // becomes setSpeed(2.0)). The getters must still show the defaults, so each setter refuses
        // them.
        options.setVerseRepeat(int(verseRepeat));
        options.setRangeRepeat(int(rangeRepeat));
        options.setSpeed(double(speedPercent) / 100);
        options.setRepeatPause(double(repeatPausePercent) / 100);
        QCOMPARE(options.verseRepeat(), 1);
        QCOMPARE(options.rangeRepeat(), 1);
        QCOMPARE(options.speed(), 1.0);
        QCOMPARE(options.repeatPause(), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestRecitationOptions)
#include "tst_recitation_options.moc"
