/*
 * Tests how the content database service sets up main.db at start-up. It covers copying the
 * bundled asset into the documents folder, replacing a damaged copy, and reading the asset in
 * place when the folder cannot be written. It also covers how statements run afterwards. Each test
 * builds a TemporaryApp and initializes the storage service first, because the database service
 * reads and writes the stored version key through it. It then awaits the database service's
 * initialize and compares file bytes, the stored version, log lines and row counts. The helpers at
 * the top build marker or damaged files with executeSql, so that a copy over them shows up in the
 * bytes.
 */
#include "core/services/context_service.h"
#include "core/services/database_service.h"
#include "core/services/key_value_store.h"
#include "core/services/localization_service.h"
#include "core/services/storage_service.h"
#include "core/services/unsaved_settings_notice.h"
#include "core/sql/statement_builder.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/temporary_app.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonValue>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <sqlite3.h>

using namespace velarin;
using velarin::testing::awaitTask;
using velarin::testing::executeSql;
using velarin::testing::LogCapture;
using velarin::testing::logLineWith;
using velarin::testing::TemporaryApp;

namespace {

// Storage key of the installed content's version. Tests write it before initialize to steer
// whether a copy happens, and read it afterwards to see what initialize recorded.
const QString versionKey = QStringLiteral("mainDBVersion");

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    // An empty array stands for a file that cannot be opened, so a missing main.db compares
    // unequal to the bundled bytes instead of raising an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray bundledBytes() {
    return fileBytes(QStringLiteral(":/assets/databases/main.db"));
}

// A sound content database that is not the bundled one, so a copy over it shows.
void installMarkerDatabase(const QString &path) {
    // QFile::copy does not overwrite an existing file, so any earlier file is removed first.
    QFile::remove(path);
    QFile::copy(QStringLiteral(":/assets/databases/main.db"), path);
    // A copy taken from a Qt resource is read-only, so owner write is granted before executeSql
    // changes it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // The extra table makes the bytes differ from the asset while every content table stays
    // intact, so only a real copy makes the file equal the bundle again.
    executeSql(path, QStringLiteral("CREATE TABLE marker (x INTEGER);"));
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // A short or failed write would leave a different file than the test intends, so it aborts the
    // test program instead of going on.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Damages of the copied database that its start-up check finds.
enum class Damage { CutTo100KiB, NotADatabase, TableMissing, ForeignVersion };

// Runs COUNT(*) on the service's own worker connection, so it counts rows in whichever file the
// service opened, copied or bundled in place. The single result row holds the count as its first
// value, typed qint64.
qint64 countRows(TemporaryApp &app, const TableDescriptor &table) {
    auto &database = app.container().read(databaseServiceProvider);
    const SqlRows rows = awaitTask(database.worker().withConnection<SqlRows>(
        [sql = QStringLiteral("SELECT COUNT(*) FROM \"%1\";").arg(table.aliasedName())](
            SqliteConnection &connection) {
            return connection.query({sql, {}});
        }));
    return std::get<qint64>(rows.first().values().first());
}

qint64 userVersionOf(TemporaryApp &app) {
    auto &database = app.container().read(databaseServiceProvider);
    return awaitTask(database.worker().withConnection<qint64>(
        [](SqliteConnection &connection) { return connection.userVersion(); }));
}

// Each case leaves a file that start-up must reject. The four cases are: the first 100 * 1024
// bytes of the asset, 8192 bytes of 'x', a marker database without the introductions table, and a
// marker database whose user_version is set to 7.
void damage(const QString &path, Damage kind) {
    switch (kind) {
    case Damage::CutTo100KiB:
        writeFile(path, bundledBytes().left(100 * 1024));
        break;
    case Damage::NotADatabase:
        writeFile(path, QByteArray(8192, 'x'));
        break;
    case Damage::TableMissing:
        installMarkerDatabase(path);
        executeSql(path, QStringLiteral("DROP TABLE \"introductions\";"));
        break;
    case Damage::ForeignVersion:
        installMarkerDatabase(path);
        executeSql(path, QStringLiteral("PRAGMA user_version = 7;"));
        break;
    }
}

} // namespace

// Lets Damage travel through QTest data columns, which store values as QVariant.
Q_DECLARE_METATYPE(Damage)

class TestDatabaseService : public QObject {
    Q_OBJECT

    StorageService &startStorage(TemporaryApp &app) {
        // Storage is initialized and returned, so a test can seed or read keys before and after
        // the database service runs.
        auto &storage = app.container().read(storageServiceProvider);
        awaitTask(storage.initialize());
        return storage;
    }

private slots:
    // The stored version (null for absent) and whether a file exists decide the outcome. In these
    // rows, an absent key or 1 copies the bundle and records 2. A key of 2 or 5 with the file in
    // place leaves it untouched and keeps the key. A missing file brings the bundle back under
    // version 2, even when 5 was stored.
    void firstStartCopy_data() {
        QTest::addColumn<QVariant>("storedVersion"); // null: absent
        QTest::addColumn<bool>("fileInPlace");
        QTest::addColumn<bool>("expectCopy");
        QTest::addColumn<qint64>("expectedVersion");
        QTest::newRow("first start") << QVariant() << false << true << qint64(2);
        QTest::newRow("first start over an old file") << QVariant() << true << true << qint64(2);
        QTest::newRow("stored 1") << QVariant(qint64(1)) << true << true << qint64(2);
        QTest::newRow("stored 2") << QVariant(qint64(2)) << true << false << qint64(2);
        QTest::newRow("stored 5 after an update")
            << QVariant(qint64(5)) << true << false << qint64(5);
        QTest::newRow("stored 2 but file missing")
            << QVariant(qint64(2)) << false << true << qint64(2);
        QTest::newRow("stored 5 but file missing")
            << QVariant(qint64(5)) << false << true << qint64(2);
    }
    void firstStartCopy() {
        QFETCH(QVariant, storedVersion);
        QFETCH(bool, fileInPlace);
        QFETCH(bool, expectCopy);
        QFETCH(qint64, expectedVersion);
        TemporaryApp app;
        const QString dbPath = app.documentPath(QStringLiteral("main.db"));
        auto &storage = startStorage(app);
        // Written before initialize, so the service sees it as the version left by an earlier
        // start.
        if (storedVersion.isValid())
            awaitTask(storage.write(versionKey, storedVersion.toLongLong()));
        if (fileInPlace)
            installMarkerDatabase(dbPath);
        // Kept to prove that initialize leaves the marker file byte for byte unchanged when no
        // copy is expected.
        const QByteArray before = fileBytes(dbPath);

        awaitTask(app.container().read(databaseServiceProvider).initialize());

        QCOMPARE(fileBytes(dbPath) == bundledBytes(), expectCopy);
        if (!expectCopy)
            QCOMPARE(fileBytes(dbPath), before);
        // Reading with default 1 makes an absent key compare as 1, a value no row expects, so the
        // key must have been written.
        QCOMPARE(storage.read<qint64>(versionKey, 1), expectedVersion);
    }

    // Each damage is paired with a stored version. The row storing 5 shows that a damaged file is
    // replaced even when the stored version alone would not ask for a copy.
    void damagedFileIsReplacedByTheBundledCopy_data() {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<qint64>("storedVersion");
        QTest::newRow("cut to 100 KiB") << Damage::CutTo100KiB << qint64(2);
        QTest::newRow("not a database") << Damage::NotADatabase << qint64(2);
        QTest::newRow("a table missing, after an update") << Damage::TableMissing << qint64(5);
        QTest::newRow("another schema version") << Damage::ForeignVersion << qint64(2);
    }
    void damagedFileIsReplacedByTheBundledCopy() {
        QFETCH(Damage, damage);
        QFETCH(qint64, storedVersion);
        TemporaryApp app;
        const QString dbPath = app.documentPath(QStringLiteral("main.db"));
        auto &storage = startStorage(app);
        awaitTask(storage.write(versionKey, storedVersion));
        ::damage(dbPath, damage);
        // A stray -journal file next to the damaged database. The test expects initialize to
        // remove it along with replacing the file.
        writeFile(dbPath + QStringLiteral("-journal"), QByteArray(512, 'j'));
        // Captures log output from here on, so only the lines initialize writes are searched.
        LogCapture log;

        awaitTask(app.container().read(databaseServiceProvider).initialize());

        QCOMPARE(fileBytes(dbPath), bundledBytes());
        QVERIFY(!QFile::exists(dbPath + QStringLiteral("-journal")));
        // The bundled content's version, so the update check offers anything newer again.
        QCOMPARE(storage.read<qint64>(versionKey, 1), DatabaseService::bundledContentVersion);
        QVERIFY2(log.contains(logLineWith({"damaged", "bundled"})),
                 qPrintable(log.lines().join('\n')));
        // Reading through the service shows that the replacement opens and holds the chapter rows
        // of the bundled content.
        QCOMPARE(countRows(app, app.container().read(databaseServiceProvider).chapters()), 114);
    }

    // A read-only home or a full disk: the copy fails, the bundled content is read in place.
    void unwritableDataFolderReadsTheBundledContent() {
        TemporaryApp app;
        // Makes the documents folder unusable, so both the copy of main.db and later settings
        // writes fail.
        app.blockDocumentsDirectory();
        const auto &localization = app.container().read(localizationServiceProvider);
        // Localization is initialized first, so the toast text can be compared with the translated
        // Settings_not_saved string.
        awaitTask(app.container().read(localizationServiceProvider).initialize());
        // Connected before storage starts, so a toast raised during storage or database initialize
        // is counted.
        QSignalSpy toasts(&app.container().read(contextServiceProvider),
                          &ContextService::toastRequested);
        auto &storage = startStorage(app);
        LogCapture log;

        awaitTask(app.container().read(databaseServiceProvider).initialize());

        auto &database = app.container().read(databaseServiceProvider);
        // Both tables hold the bundled row counts although no main.db exists, so the service reads
        // the asset in place.
        QCOMPARE(countRows(app, database.chapters()), 114);
        QCOMPARE(countRows(app, database.verses()), 6236);
        QVERIFY(!QFile::exists(app.documentPath(QStringLiteral("main.db"))));
        // Nothing was installed, so no version is recorded.
        QCOMPARE(storage.read<qint64>(versionKey), std::nullopt);
        QVERIFY2(log.contains(logLineWith({"bundled", "read-only"})),
                 qPrintable(log.lines().join('\n')));
        QVERIFY(localization.contains(QStringLiteral("Settings_not_saved")));
        // Exactly one toast, carrying the localized Settings_not_saved text.
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().first().toString(),
                 localization.text(QStringLiteral("Settings_not_saved")));

        // Saving a setting fails too, and says nothing more.
        awaitTask(storage.write(QStringLiteral("font_size_multiplier"), QStringLiteral("1.2")));
        // Flushing makes the key-value store try the disk write, which fails again. The value
        // still reads back, and no second toast follows.
        app.container().read(keyValueStoreProvider).flush();
        QCOMPARE(storage.read<QString>(QStringLiteral("font_size_multiplier")), "1.2");
        QCOMPARE(toasts.size(), 1);
    }

    // The folder took the content, but the settings file cannot be written (a disk that filled).
    void unsavedSettingsAreToldOnce() {
        TemporaryApp app;
        // A directory at the settings file's path makes every write of settings.json fail, while
        // the rest of the folder stays writable.
        QVERIFY(QDir().mkpath(app.documentPath(QStringLiteral("settings.json"))));
        QSignalSpy toasts(&app.container().read(contextServiceProvider),
                          &ContextService::toastRequested);
        // Reading the provider creates the notice, so it is listening before the first failed
        // flush.
        app.container().read(unsavedSettingsNoticeProvider);
        auto &storage = startStorage(app);
        // Two values, each flushed and each failing. The notice must raise one toast in all, and
        // the later value stays readable from storage.
        for (const QString &size : {QStringLiteral("1.2"), QStringLiteral("1.4")}) {
            awaitTask(storage.write(QStringLiteral("font_size_multiplier"), size));
            app.container().read(keyValueStoreProvider).flush();
        }
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(storage.read<QString>(QStringLiteral("font_size_multiplier")), "1.4");
    }

    void secondStartCopiesNothing() {
        TemporaryApp app;
        startStorage(app);
        awaitTask(app.container().read(databaseServiceProvider).initialize());
        const QString dbPath = app.documentPath(QStringLiteral("main.db"));
        // The modification time after the first copy is the reference for the second start.
        const QDateTime firstWrite = QFileInfo(dbPath).lastModified();
        // Flushing persists the stored version, so the restarted app finds it.
        app.container().read(keyValueStoreProvider).flush();

        // A restart keeps the documents folder, so the second initialize sees the copied file and
        // the stored version.
        app.restart();
        startStorage(app);
        QTest::qWait(20); // a copy would move the modification time
        awaitTask(app.container().read(databaseServiceProvider).initialize());
        QCOMPARE(QFileInfo(dbPath).lastModified(), firstWrite);
    }

    void missingAssetWritesNothing() {
        QTemporaryDir emptyAssets;
        // An assets folder without main.db. Initialize must then neither create a database file
        // nor record a version.
        TemporaryApp app(emptyAssets.path());
        auto &storage = startStorage(app);
        awaitTask(app.container().read(databaseServiceProvider).initialize());
        QVERIFY(!QFile::exists(app.documentPath(QStringLiteral("main.db"))));
        QCOMPARE(storage.read<qint64>(versionKey), std::nullopt);
    }

    // A version stored as a text or a fraction says nothing about the file in place: the
    // bundled content goes back under its own version, and the reader sees the chapters.
    void storedVersionOfAnotherTypeFallsBackToTheBundledContent_data() {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<bool>("fileInPlace");
        QTest::newRow("a number as text, file missing") << QJsonValue("3") << false;
        QTest::newRow("a number as text, file in place") << QJsonValue("3") << true;
        QTest::newRow("a word") << QJsonValue("two") << false;
        QTest::newRow("a fraction") << QJsonValue(2.5) << false;
        QTest::newRow("a boolean") << QJsonValue(true) << false;
    }
    void storedVersionOfAnotherTypeFallsBackToTheBundledContent() {
        QFETCH(QJsonValue, stored);
        QFETCH(bool, fileInPlace);
        TemporaryApp app;
        const QString dbPath = app.documentPath(QStringLiteral("main.db"));
        auto &storage = startStorage(app);
        // Writes the raw JSON value under storage's stored name, bypassing the typed write, so
        // that text, a fraction or a boolean ends up under the version key.
        app.container()
            .read(keyValueStoreProvider)
            .setValue(storage.storedName(versionKey), stored);
        if (fileInPlace)
            installMarkerDatabase(dbPath);

        awaitTask(app.container().read(databaseServiceProvider).initialize());

        QCOMPARE(fileBytes(dbPath), bundledBytes());
        // After the fallback the key reads back as an integer again, equal to the bundled content
        // version.
        QCOMPARE(storage.read<qint64>(versionKey), DatabaseService::bundledContentVersion);
        QCOMPARE(countRows(app, app.container().read(databaseServiceProvider).chapters()), 114);
    }

    // A main.db with only a languages table and no user_version. Opening it must add the other
    // schema tables with no rows, keep the existing row, and set user_version to schemaVersion.
    void unversionedFileGainsTablesAndKeepsRows() {
        TemporaryApp app;
        executeSql(app.documentPath(QStringLiteral("main.db")),
                   QStringLiteral("CREATE TABLE \"languages\" (\"id\" INTEGER PRIMARY KEY, "
                                  "\"name\" TEXT, \"iso_code\" TEXT, \"created_at\" TEXT, "
                                  "\"updated_at\" TEXT);"
                                  "INSERT INTO \"languages\" VALUES (1, '中文', 'zh', "
                                  "'2023-05-01 00:00:00', '2023-05-01 00:00:00');"));
        auto &database = app.container().read(databaseServiceProvider);
        // No initialize is called. This first select opens the file, and the schema checks below
        // see its effect.
        const SqlRows rows = awaitTask(database.select(
            SelectBuilder(database.languages()).columnsOf(database.languages()).build()));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(database.languages().map(rows.first()).isoCode, "zh");
        for (const TableDescriptor *table : database.allSchemaEntities())
            QCOMPARE(countRows(app, *table), table == &database.languages() ? 1 : 0);
        QCOMPARE(userVersionOf(app), DatabaseService::schemaVersion);
    }

    // Never an empty database in place of the content: every statement fails instead, and the
    // next start copies the bundled content again.
    void missingFileIsNeverCreated() {
        TemporaryApp app;
        auto &database = app.container().read(databaseServiceProvider);
        const SqlStatement statement =
            SelectBuilder(database.chapters()).columnsOf(database.chapters()).build();
        // Run twice, so that the attempt after a failed open also throws and still leaves no file
        // behind.
        for (int attempt = 0; attempt < 2; ++attempt)
            QVERIFY_THROWS_EXCEPTION(DatabaseError, awaitTask(database.select(statement)));
        QVERIFY(!QFile::exists(app.documentPath(QStringLiteral("main.db"))));
    }

    void foreignVersionFailsEveryStatement() {
        TemporaryApp app;
        // Creating the file with only user_version 7 gives a database the service must neither use
        // nor rebuild.
        executeSql(app.documentPath(QStringLiteral("main.db")),
                   QStringLiteral("PRAGMA user_version = 7;"));
        auto &database = app.container().read(databaseServiceProvider);
        const SqlStatement statement =
            SelectBuilder(database.chapters()).columnsOf(database.chapters()).build();
        // Two attempts: the first failure does not turn into success on the next statement.
        for (int attempt = 0; attempt < 2; ++attempt)
            QVERIFY_THROWS_EXCEPTION(DatabaseError, awaitTask(database.select(statement)));
    }

    void bundledDatabaseOpensAsIs() {
        TemporaryApp app;
        // The asset is placed as main.db without initialize. After reading, its bytes must still
        // equal the asset.
        app.installBundledDatabase();
        auto &database = app.container().read(databaseServiceProvider);
        QCOMPARE(countRows(app, database.chapters()), 114);
        QCOMPARE(countRows(app, database.verses()), 6236);
        QCOMPARE(fileBytes(app.documentPath(QStringLiteral("main.db"))), bundledBytes());
    }

    // Two statements queued at once must run on one worker thread other than the caller's, one
    // after the other, while the caller's event loop keeps running.
    void statementsRunOneAtATimeOffTheUiThread() {
        TemporaryApp app;
        app.installBundledDatabase();
        auto &worker = app.container().read(databaseServiceProvider).worker();
        QMutex mutex;
        int running = 0;
        int mostAtOnce = 0;
        // The probe records how many run at once under the mutex, sleeps 30 ms so that any overlap
        // would show, and returns the thread it ran on.
        auto probe = [&](SqliteConnection &) {
            {
                QMutexLocker lock(&mutex);
                mostAtOnce = std::max(mostAtOnce, ++running);
            }
            QThread::msleep(30);
            QMutexLocker lock(&mutex);
            --running;
            return QThread::currentThread();
        };
        // Both tasks are queued before either is awaited, so the worker has two statements waiting
        // at the same time.
        auto first = worker.withConnection<QThread *>(probe);
        auto second = worker.withConnection<QThread *>(probe);
        int uiTicks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++uiTicks; });
        // A 5 ms timer on this thread counts ticks while awaitTask waits. Any tick proves that the
        // wait keeps the event loop running.
        ticker.start(5);
        QThread *firstThread = awaitTask(std::move(first));
        QThread *secondThread = awaitTask(std::move(second));
        QVERIFY(firstThread != QThread::currentThread());
        QCOMPARE(firstThread, secondThread);
        // A peak of 1 means the second probe started only after the first had decremented the
        // counter.
        QCOMPARE(mostAtOnce, 1);
        QVERIFY2(uiTicks > 0, "the event loop must keep running while a statement runs");
    }

    void temporaryFilesGoToTheTemporaryDirectory() {
        TemporaryApp app;
        app.installBundledDatabase();
        // Running one statement ensures the connection is open before SQLite's global temporary
        // directory is checked.
        awaitTask(app.container().read(databaseServiceProvider).select({"SELECT 1;", {}}));
        // Both paths are cleaned, so separators or a trailing slash do not affect the comparison.
        QCOMPARE(QDir::cleanPath(QFile::decodeName(sqlite3_temp_directory)),
                 QDir::cleanPath(QDir::tempPath()));
    }
};

// Test entry point that creates only a QCoreApplication.
QTEST_GUILESS_MAIN(TestDatabaseService)
#include "tst_database_service.moc"
