#pragma once

#include "core/providers/provider.h"

#include <QString>

namespace velarin {

// Where the application keeps its files and where its bundled assets are. Tests point it at a
// temporary folder.
class PathService {
public:
    // The application data folder and the bundled assets compiled into the binary.
    PathService();
    PathService(QString documentsDirectory, QString assetRoot);

    // The application documents directory, created when missing.
    QString documentsDirectory() const;
    QString documentPath(const QString &relativePath) const;
    QString temporaryDirectory() const;
    // The path of a bundled asset such as "assets/databases/main.db".
    QString assetPath(const QString &relativePath) const;

private:
    QString m_documentsDirectory;
    QString m_assetRoot;
};

extern const ServiceProvider<PathService> pathServiceProvider;

} // namespace velarin
