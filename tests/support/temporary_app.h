#pragma once

#include "core/providers/provider_container.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace velarin::testing {

// A provider container whose documents directory is a fresh temporary folder, so each test
// starts like a first installation. Its backend is a closed port on loopback until a test
// puts its own server in place (overrideWith before the first read), and its analytics channel
// has no plug-in whatever account the build holds: no test reaches a real host.
class TemporaryApp {
public:
    // `assetRoot` is where bundled assets are read from; the compiled-in assets by default.
    explicit TemporaryApp(const QString &assetRoot = QStringLiteral(":/"));

    ProviderContainer &container() { return *m_container; }
    QString documentPath(const QString &relativePath) const;

    // Writes "main.db" into the documents directory from an SQL script.
    void installDatabaseFromSql(const QString &sqlFilePath);
    // Copies the bundled content database into the documents directory.
    void installBundledDatabase();

    // Replaces the container, keeping the files: the next start of the same installation.
    void restart();
    // Replaces the container with one whose documents directory lies under a regular file, so
    // that nothing can be created there, not even by root (for whom permissions stop nothing).
    void blockDocumentsDirectory();

private:
    void makeContainer();

    QString m_assetRoot;
    QTemporaryDir m_directory;
    QString m_documentsDirectory;
    std::unique_ptr<ProviderContainer> m_container;
};

// Runs SQL against a database file, outside the application's worker.
void executeSql(const QString &databasePath, const QString &sql);

// The directory that holds the test fixtures.
QString fixturePath(const QString &relativePath);

} // namespace velarin::testing
