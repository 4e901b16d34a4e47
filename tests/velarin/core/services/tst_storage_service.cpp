#include "core/services/storage_service.h"
#include "support/await_task.h"
#include "support/temporary_app.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace velarin;
using velarin::testing::awaitTask;
using velarin::testing::TemporaryApp;

namespace {

QJsonObject fileObject(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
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
        return app.documentPath(QStringLiteral("settings.json"));
    }

private slots:
    void freshInstallationReadsDefaults() {
        TemporaryApp app;
        auto &storage = startedStorage(app);
        QCOMPARE(storage.read<qint64>(QStringLiteral("mainDBVersion"), 1), 1);
        QCOMPARE(storage.read<QString>(QStringLiteral("font_size_multiplier")), std::nullopt);
    }

    void writtenValueIsVisibleAtOnceAndAfterRestart() {
        TemporaryApp app;
        auto &storage = startedStorage(app);
        awaitTask(storage.write(QStringLiteral("mainDBVersion"), qint64(2)));
        QCOMPARE(storage.read<qint64>(QStringLiteral("mainDBVersion"), 1), 2);

        auto &store = app.container().read(keyValueStoreProvider);
        QSignalSpy flushed(&store, &KeyValueStore::flushed);
        QVERIFY(flushed.wait());
        const QJsonObject saved = fileObject(settingsPath(app));
        QCOMPARE(saved.value(QStringLiteral("app-mainDBVersion")).toInteger(), 2);
        QVERIFY(!saved.contains(QStringLiteral("mainDBVersion")));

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
        QCOMPARE(flushed.count(), 1);
        const QJsonObject saved = fileObject(settingsPath(app));
        QCOMPARE(saved.value(QStringLiteral("app-font_size_multiplier")).toString(), "0.7");
        QCOMPARE(saved.value(QStringLiteral("app-mainDBVersion")).toInteger(), 3);
    }

    void readingAnotherTypeThanStoredFails_data() {
        QTest::addColumn<QByteArray>("fileContent");
        QTest::addColumn<bool>("readAsInteger");
        QTest::newRow("text read as integer") << QByteArray("{\"app-k\": \"2\"}") << true;
        QTest::newRow("fraction read as integer") << QByteArray("{\"app-k\": 1.5}") << true;
        QTest::newRow("number read as text") << QByteArray("{\"app-k\": 2}") << false;
        QTest::newRow("boolean read as text") << QByteArray("{\"app-k\": true}") << false;
    }
    void readingAnotherTypeThanStoredFails() {
        QFETCH(QByteArray, fileContent);
        QFETCH(bool, readAsInteger);
        TemporaryApp app;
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
        QTest::newRow("good file wins over backup") << good << older << qint64(4);
        QTest::newRow("truncated file uses backup")
            << QByteArray("{\"app-mainDB") << good << qint64(4);
        QTest::newRow("array file uses backup") << QByteArray("[1, 2]") << good << qint64(4);
        QTest::newRow("both damaged gives empty store")
            << QByteArray("\x01\x02garbage") << QByteArray("{{") << qint64(1);
        QTest::newRow("empty file gives empty store") << QByteArray("  \n") << good << qint64(1);
        QTest::newRow("no file gives empty store") << QByteArray() << QByteArray() << qint64(1);
    }
    void damagedOrMissingFilesAtStart() {
        QFETCH(QByteArray, mainFile);
        QFETCH(QByteArray, backupFile);
        QFETCH(qint64, expectedVersion);
        TemporaryApp app;
        if (!mainFile.isEmpty())
            writeFile(settingsPath(app), mainFile);
        if (!backupFile.isEmpty())
            writeFile(settingsPath(app) + QStringLiteral(".bak"), backupFile);
        QCOMPARE(startedStorage(app).read<qint64>(QStringLiteral("mainDBVersion"), 1),
                 expectedVersion);
    }

    void aDamagedFileIsRepairedByTheNextWrite() {
        TemporaryApp app;
        auto &storage = startedStorage(app);
        awaitTask(storage.write(QStringLiteral("mainDBVersion"), qint64(2)));
        app.container().read(keyValueStoreProvider).flush();
        writeFile(settingsPath(app), "{\"app-mainDBVersion\": ");

        app.restart();
        auto &restarted = startedStorage(app);
        QCOMPARE(restarted.read<qint64>(QStringLiteral("mainDBVersion"), 1), 2);
        awaitTask(restarted.write(QStringLiteral("mainDBVersion"), qint64(3)));
        app.container().read(keyValueStoreProvider).flush();
        QCOMPARE(
            fileObject(settingsPath(app)).value(QStringLiteral("app-mainDBVersion")).toInteger(),
            3);
    }
};

QTEST_GUILESS_MAIN(TestStorageService)
#include "tst_storage_service.moc"
