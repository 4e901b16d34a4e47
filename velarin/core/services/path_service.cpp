#include "path_service.h"

#include <QDir>
#include <QStandardPaths>

namespace velarin {

const ServiceProvider<PathService> pathServiceProvider{
    "pathServiceProvider", [](ProviderContainer &) { return std::make_unique<PathService>(); }};

PathService::PathService()
    : PathService(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                  QStringLiteral(":/"),
                  QStandardPaths::writableLocation(QStandardPaths::CacheLocation)) {}

PathService::PathService(QString documentsDirectory, QString assetRoot, QString cacheDirectory)
    : m_documentsDirectory(std::move(documentsDirectory)), m_assetRoot(std::move(assetRoot)),
      m_cacheDirectory(cacheDirectory.isEmpty()
                           ? QDir(m_documentsDirectory).filePath(QStringLiteral("cache"))
                           : std::move(cacheDirectory)) {}

QString PathService::documentsDirectory() const {
    QDir().mkpath(m_documentsDirectory);
    return m_documentsDirectory;
}

QString PathService::documentPath(const QString &relativePath) const {
    return QDir(documentsDirectory()).filePath(relativePath);
}

QString PathService::temporaryDirectory() const {
    return QDir::tempPath();
}

QString PathService::assetPath(const QString &relativePath) const {
    return QDir(m_assetRoot).filePath(relativePath);
}

} // namespace velarin
