#include "temporary_app.h"

#include "core/platform/facebook_app_events_plugin.h"
#include "core/services/dio_service.h"
#include "core/services/path_service.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

namespace velarin::testing {

TemporaryApp::TemporaryApp(const QString &assetRoot)
    : m_assetRoot(assetRoot), m_documentsDirectory(m_directory.path()) {
    QVERIFY2(m_directory.isValid(), "cannot create a temporary directory");
    makeContainer();
}

void TemporaryApp::makeContainer() {
    m_container = std::make_unique<ProviderContainer>();
    m_container->overrideWith(pathServiceProvider,
                              std::make_unique<PathService>(m_documentsDirectory, m_assetRoot));
    m_container->overrideWith(
        dioServiceProvider, std::make_unique<DioService>(QStringLiteral("http://127.0.0.1:9/api")));
    m_container->overrideWith(
        facebookAppEventsChannelProvider,
        std::make_unique<MethodChannel>(QString::fromLatin1(FacebookAppEventsPlugin::channelName)));
}

void TemporaryApp::restart() {
    m_container.reset();
    makeContainer();
}

void TemporaryApp::blockDocumentsDirectory() {
    QFile blocker(QDir(m_directory.path()).filePath(QStringLiteral("a file")));
    if (!blocker.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(blocker.fileName()));
    m_documentsDirectory = QDir(blocker.fileName()).filePath(QStringLiteral("velarin"));
    restart();
}

QString TemporaryApp::documentPath(const QString &relativePath) const {
    return QDir(m_documentsDirectory).filePath(relativePath);
}

void TemporaryApp::installDatabaseFromSql(const QString &sqlFilePath) {
    QFile script(sqlFilePath);
    if (!script.open(QIODevice::ReadOnly))
        qFatal("cannot read SQL fixture %s", qPrintable(sqlFilePath));
    executeSql(documentPath(QStringLiteral("main.db")), QString::fromUtf8(script.readAll()));
}

void TemporaryApp::installBundledDatabase() {
    const QString target = documentPath(QStringLiteral("main.db"));
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(":/assets/databases/main.db"), target))
        qFatal("cannot copy the bundled database");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

void executeSql(const QString &databasePath, const QString &sql) {
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(databasePath).constData(), &db) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(databasePath));
    char *error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("SQL fixture failed: %s", error);
    sqlite3_close(db);
}

QString fixturePath(const QString &relativePath) {
    return QDir(QStringLiteral(VELARIN_TEST_FIXTURES)).filePath(relativePath);
}

} // namespace velarin::testing
