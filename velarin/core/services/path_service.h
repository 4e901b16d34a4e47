#pragma once

#include "core/providers/provider.h"

#include <QString>

namespace velarin {

// Where the application keeps its files and where its bundled assets are. Tests point it at a
// temporary folder.
class PathService {
public:
    // The application data and cache folders and the bundled assets compiled into the binary.
    PathService();
    // Files that may be fetched again go to `cacheDirectory`; by default to "cache" in the
    // documents directory, so a test's temporary folder holds everything.
    PathService(QString documentsDirectory, QString assetRoot, QString cacheDirectory = {});

    // The application documents directory, created when missing.
    QString documentsDirectory() const;
    QString documentPath(const QString &relativePath) const;
    QString temporaryDirectory() const;
    // Where files kept only to spare a download go; not created here.
    QString cacheDirectory() const { return m_cacheDirectory; }
    // The path of a bundled asset such as "assets/databases/main.db".
    QString assetPath(const QString &relativePath) const;

private:
    QString m_documentsDirectory;
    QString m_assetRoot;
    QString m_cacheDirectory;
};

extern const ServiceProvider<PathService> pathServiceProvider;

} // namespace velarin
