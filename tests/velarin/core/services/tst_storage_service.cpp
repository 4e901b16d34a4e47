/*
 * Exercises the storage service and the key-value store beneath it, using a temporary app folder
 * that holds settings.json, its .bak copy and a .lock file. Values written through StorageService
 * are readable from memory at once. The store saves them under keys prefixed with "app-", batches
 * the saves, and emits flushed or saveFailed; some tests drive it directly with flush(). The tests
 * cover defaults, type mismatches, recovery from damaged or missing files, retry after a failed
 * save, saving off the calling thread, ordering across a restart, and the lock that lets only one
 * running copy write. startedStorage waits for initialize() before any read.
 */
#include "core/services/context_service.h"
#include "core/services/storage_service.h"
#include "core/services/unsaved_settings_notice.h"
#include "support/await_task.h"
#include "support/lock_holding_process.h"
#include "support/temporary_app.h"
#include "support/thread_writes.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace velarin;
using velarin::testing::awaitTask;
using velarin::testing::bytesWrittenByThisThread;
using velarin::testing::LockHoldingProcess;
using velarin::testing::TemporaryApp;

namespace {

// Returns an empty object when the file cannot be opened or does not hold a JSON object. A missing
// key then reads as absent instead of aborting the helper.
QJsonObject fileObject(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // QVERIFY in a void helper returns only from the helper. A failed open records the failure,
    // and the caller goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestStorageService : public QObject {
    Q_OBJECT

    StorageService &startedStorage(TemporaryApp &app) {
        auto &storage = app.container().read(storageServiceProvider);
        awaitTask(storage.initialize());
        return storage;
    }
    QString settingsPath(const TemporaryApp &app) {
        // All files live in the temporary app's document folder. Tests add .bak and .lock to this
        // path for the backup and the lock.
        return app.documentPath(QStringLiteral("settings.json"));
    }

private slots:
    void freshInstallationReadsDefaults() {
        TemporaryApp app;
        auto &storage = startedStorage(app);
        // With a default, read returns the default when the key is absent. Without one, it returns
        // std::nullopt.
        QCOMPARE(storage.read<qint64>(QStringLiteral("mainDBVersion"), 1), 1);
        QCOMPARE(storage.read<QString>(QStringLiteral("font_size_multiplier")), std::nullopt);
    }

    void writtenValueIsVisibleAtOnceAndAfterRestart() {
        TemporaryApp app;
        auto &storage = startedStorage(app);
        // Once the write task is awaited, the new value is readable from memory straight away,
        // before any save.
        awaitTask(storage.write(QStringLiteral("mainDBVersion"), qint64(2)));
        QCOMPARE(storage.read<qint64>(QStringLiteral("mainDBVersion"), 1), 2);

        auto &store = app.container().read(keyValueStoreProvider);
        QSignalSpy flushed(&store, &KeyValueStore::flushed);
        // The spy is created after the write, yet wait() still sees flushed. So the save happens
        // after write() has returned.
        QVERIFY(flushed.wait());
        const QJsonObject saved = fileObject(settingsPath(app));
        QCOMPARE(saved.value(QStringLiteral("app-mainDBVersion")).toInteger(), 2);
        // On disk every key carries the app- prefix, and the bare name must not appear.
        QVERIFY(!saved.contains(QStringLiteral("mainDBVersion")));

        // After the restart, the value can only come from the saved file.
        app.restart();
        QCOMPARE(startedStorage(app).read<qint64>(QStringLiteral("mainDBVersion"), 1), 2);
    }

    void writesInARowAreFlushedOnceInCallOrder() {
        TemporaryApp app;
        auto &storage = startedStorage(app);
        auto &store = app.container().read(keyValueStoreProvider);
        QSignalSpy flushed(&store, &KeyValueStore::flushed);
        awaitTask(storage.write(QStringLiteral("font_size_multiplier"), QStringLiteral("1.2")));
        awaitTask(storage.write(QStringLiteral("font_size_multiplier"), QStringLiteral("0.7")));
        awaitTask(storage.write(QStringLiteral("mainDBVersion"), qint64(3)));
        QVERIFY(flushed.wait());
        // Three writes with no event loop in between give exactly one flush. The repeated key
        // keeps its later value: writing 1.2 then 0.7 saves 0.7.
        QCOMPARE(flushed.count(), 1);
        const QJsonObject saved = fileObject(settingsPath(app));
        QCOMPARE(saved.value(QStringLiteral("app-font_size_multiplier")).toString(), "0.7");
        QCOMPARE(saved.value(QStringLiteral("app-mainDBVersion")).toInteger(), 3);
    }

    void readingAnotherTypeThanStoredFails_data() {
        QTest::addColumn<QByteArray>("fileContent");
        QTest::addColumn<bool>("readAsInteger");
        // Each row pairs a stored JSON value with the type asked for. Every mismatch, even 1.5
        // read as an integer, must throw StorageTypeError rather than convert.
        QTest::newRow("text read as integer") << QByteArray("{\"app-k\": \"2\"}") << true;
        QTest::newRow("fraction read as integer") << QByteArray("{\"app-k\": 1.5}") << true;
        QTest::newRow("number read as text") << QByteArray("{\"app-k\": 2}") << false;
        QTest::newRow("boolean read as text") << QByteArray("{\"app-k\": true}") << false;
    }
    void readingAnotherTypeThanStoredFails() {
        QFETCH(QByteArray, fileContent);
        QFETCH(bool, readAsInteger);
        TemporaryApp app;
        // The file is written before the service starts, so initialize() loads these contents.
        writeFile(settingsPath(app), fileContent);
        auto &storage = startedStorage(app);
        if (readAsInteger)
            QVERIFY_THROWS_EXCEPTION(StorageTypeError,
                                     storage.read<qint64>(QStringLiteral("k"), 1));
        else
            QVERIFY_THROWS_EXCEPTION(StorageTypeError, storage.read<QString>(QStringLiteral("k")));
    }

    void damagedOrMissingFilesAtStart_data() {
        QTest::addColumn<QByteArray>("mainFile"); // empty: no file
        QTest::addColumn<QByteArray>("backupFile");
        QTest::addColumn<qint64>("expectedVersion");
        const QByteArray good = "{\"app-mainDBVersion\": 4}";
        const QByteArray older = "{\"app-mainDBVersion\": 3}";
        // expectedVersion 1 is the read default and means nothing was loaded; 4 comes from
        // whichever file is good. A blank, truncated or array-shaped main file counts as damaged
        // and falls back to the backup. The main file wins over the backup only when it parses as
        // an object.
        QTest::newRow("good file wins over backup") << good << older << qint64(4);
        QTest::newRow("truncated file uses backup")
            << QByteArray("{\"app-mainDB") << good << qint64(4);
        QTest::newRow("array file uses backup") << QByteArray("[1, 2]") << good << qint64(4);
        QTest::newRow("both damaged gives empty store")
            << QByteArray("\x01\x02garbage") << QByteArray("{{") << qint64(1);
        QTest::newRow("empty file uses backup") << QByteArray("  \n") << good << qint64(4);
        QTest::newRow("no file, a backup, uses the backup") << QByteArray() << good << qint64(4);
        QTest::newRow("empty file, no backup, gives empty store")
            << QByteArray("  \n") << QByteArray() << qint64(1);
        QTest::newRow("no file gives empty store") << QByteArray() << QByteArray() << qint64(1);
    }
    void damagedOrMissingFilesAtStart() {
        QFETCH(QByteArray, mainFile);
        QFETCH(QByteArray, backupFile);
        QFETCH(qint64, expectedVersion);
        TemporaryApp app;
        // An empty column means the file is not created at all. The whitespace rows do create a
        // file, but a blank one.
        if (!mainFile.isEmpty())
            writeFile(settingsPath(app), mainFile);
        if (!backupFile.isEmpty())
            writeFile(settingsPath(app) + QStringLiteral(".bak"), backupFile);
        QCOMPARE(startedStorage(app).read<qint64>(QStringLiteral("mainDBVersion"), 1),
                 expectedVersion);
    }

    // A write the disk refused is written again by the next change or flush; until then the
    // change stays in memory.
    void aFailedWriteIsTriedAgain_data() {
        QTest::addColumn<bool>("byAnotherChange");
        QTest::newRow("by a flush") << false;
        QTest::newRow("by the next change") << true;
    }
    void aFailedWriteIsTriedAgain() {
        QFETCH(bool, byAnotherChange);
        TemporaryApp app;
        auto &storage = startedStorage(app);
        auto &store = app.container().read(keyValueStoreProvider);
        QSignalSpy failures(&store, &KeyValueStore::saveFailed);
        // A directory at the settings file's path makes every save fail until the directory is
        // removed.
        QVERIFY(QDir().mkpath(settingsPath(app))); // a folder where the file goes
        awaitTask(storage.write(QStringLiteral("mainDBVersion"), qint64(2)));
        // Right after flush() returns, exactly one saveFailed has already been emitted.
        store.flush();
        QCOMPARE(failures.size(), 1);
        // The refused value is still served from memory.
        QCOMPARE(storage.read<qint64>(QStringLiteral("mainDBVersion")), 2);

        // With the folder gone, the retry must succeed. failures stays at 1, and the file holds 2
        // even in the row where the only later write was to another key.
        QVERIFY(QDir(settingsPath(app)).removeRecursively());
        if (byAnotherChange)
            awaitTask(storage.write(QStringLiteral("font_size_multiplier"), QStringLiteral("1.2")));
        store.flush();
        QCOMPARE(failures.size(), 1);
        QCOMPARE(
            fileObject(settingsPath(app)).value(QStringLiteral("app-mainDBVersion")).toInteger(),
            2);
    }

    // The file is written on the file worker: the thread that changes a setting writes nothing.
    void savesWriteNothingOnTheCallingThread() {
        TemporaryApp app;
        auto &storage = startedStorage(app);
        auto &store = app.container().read(keyValueStoreProvider);
        QSignalSpy flushed(&store, &KeyValueStore::flushed);
        // A value of 512 * 1024 characters, so saving it on this thread would far exceed the 64
        // KiB limit checked below.
        const QString large(512 * 1024, QLatin1Char('x'));
        const qint64 before = bytesWrittenByThisThread();
        // Checks that the per-thread byte counter gave a reading before relying on the difference.
        QVERIFY(before >= 0);

        for (int round = 0; round < 4; ++round) {
            awaitTask(storage.write(QStringLiteral("large"), large + QString::number(round)));
            // Waiting for each flush makes every round an actual save of a distinct value.
            QVERIFY(flushed.wait());
        }

        const qint64 written = bytesWrittenByThisThread() - before;
        // QVERIFY2 prints the measured byte count when the check fails.
        QVERIFY2(written < 64 * 1024, qPrintable(QString::number(written)));
        // The file ends with the last round's value: large followed by 3.
        QCOMPARE(fileObject(settingsPath(app)).value(QStringLiteral("app-large")).toString(),
                 large + QStringLiteral("3"));
    }

    // Saves are written in the order they were made, the last one last, and the end of the run
    // waits for them.
    void theLastOfManySavesIsKeptAtTheEnd() {
        TemporaryApp app;
        auto &storage = startedStorage(app);
        for (qint64 version = 1; version <= 200; ++version) {
            awaitTask(storage.write(QStringLiteral("mainDBVersion"), version));
            // Every third version lets queued events run, so some saves start while later writes
            // are still arriving.
            if (version % 3 == 0)
                QCoreApplication::processEvents();
        }
        // The restart comes straight after the loop, with saves possibly still queued. Reading 200
        // afterwards shows none was lost or applied out of order.
        app.restart();
        QCOMPARE(startedStorage(app).read<qint64>(QStringLiteral("mainDBVersion")), 200);
        // The .bak file holds 200 as well.
        QCOMPARE(fileObject(settingsPath(app) + QStringLiteral(".bak"))
                     .value(QStringLiteral("app-mainDBVersion"))
                     .toInteger(),
                 200);
    }

    // Another running copy of the application holds the store: this one reads the file, keeps
    // its changes in memory, says once that they are not saved and never writes. A lock left by a
    // copy that ended without letting go is taken over, however old; one held by a running copy
    // is not, however old.
    void onlyTheCopyHoldingTheLockWrites_data() {
        QTest::addColumn<bool>("holderKilled");
        QTest::addColumn<bool>("lockAged");
        QTest::addColumn<bool>("writes");
        QTest::newRow("held by a running copy") << false << false << false;
        QTest::newRow("held for an hour by a running copy") << false << true << false;
        QTest::newRow("left by a copy that was killed") << true << false << true;
        QTest::newRow("left an hour ago by a copy that was killed") << true << true << true;
    }
    void onlyTheCopyHoldingTheLockWrites() {
        QFETCH(bool, holderKilled);
        QFETCH(bool, lockAged);
        QFETCH(bool, writes);
        TemporaryApp app;
        const QByteArray othersFile = "{\"app-mainDBVersion\": 5}";
        writeFile(settingsPath(app), othersFile);
        // A separate process takes the lock file next to settings.json and stands in for the other
        // running copy.
        LockHoldingProcess otherCopy(settingsPath(app) + QStringLiteral(".lock"));
        QVERIFY(otherCopy.holds());
        if (holderKilled)
            otherCopy.kill();
        if (lockAged) {
            QFile lock(settingsPath(app) + QStringLiteral(".lock"));
            QVERIFY(lock.open(QIODevice::ReadWrite));
            // Backdating the lock by 3600 seconds checks that age alone neither frees a held lock
            // nor protects an abandoned one.
            QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
        }
        QSignalSpy toasts(&app.container().read(contextServiceProvider),
                          &ContextService::toastRequested);
        // Reading this provider creates the notice before storage starts. The locked rows expect
        // exactly one toast once this is in place.
        app.container().read(unsavedSettingsNoticeProvider);

        auto &storage = startedStorage(app);
        // The other copy's file is read even while that copy holds the lock.
        QCOMPARE(storage.read<qint64>(QStringLiteral("mainDBVersion")), 5);
        // Two writes, each followed by a flush, yet the locked rows expect only one toast.
        for (qint64 version : {6, 7}) {
            awaitTask(storage.write(QStringLiteral("mainDBVersion"), version));
            app.container().read(keyValueStoreProvider).flush();
        }
        QCOMPARE(storage.read<qint64>(QStringLiteral("mainDBVersion")), 7);

        QFile file(settingsPath(app));
        QVERIFY(file.open(QIODevice::ReadOnly));
        if (writes) {
            QCOMPARE(QJsonDocument::fromJson(file.readAll())
                         .object()
                         .value(QStringLiteral("app-mainDBVersion"))
                         .toInteger(),
                     7);
            // No toast when an abandoned lock was taken over.
            QCOMPARE(toasts.size(), 0);
        } else {
            // Byte-for-byte the other copy's file, and no .bak, so nothing was written.
            QCOMPARE(file.readAll(), othersFile);
            QVERIFY(!QFile::exists(settingsPath(app) + QStringLiteral(".bak")));
            QCOMPARE(toasts.size(), 1);
        }
    }

    void aDamagedFileIsRepairedByTheNextWrite() {
        TemporaryApp app;
        auto &storage = startedStorage(app);
        awaitTask(storage.write(QStringLiteral("mainDBVersion"), qint64(2)));
        app.container().read(keyValueStoreProvider).flush();
        // Truncated JSON replaces the saved file after the flush. The restart below must then fall
        // back to the backup to read 2.
        writeFile(settingsPath(app), "{\"app-mainDBVersion\": ");

        app.restart();
        auto &restarted = startedStorage(app);
        QCOMPARE(restarted.read<qint64>(QStringLiteral("mainDBVersion"), 1), 2);
        // The next write must replace the damaged file with a complete one holding 3.
        awaitTask(restarted.write(QStringLiteral("mainDBVersion"), qint64(3)));
        app.container().read(keyValueStoreProvider).flush();
        QCOMPARE(
            fileObject(settingsPath(app)).value(QStringLiteral("app-mainDBVersion")).toInteger(),
            3);
    }
};

QTEST_GUILESS_MAIN(TestStorageService)
#include "tst_storage_service.moc"
