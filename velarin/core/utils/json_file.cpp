/*
 * Sorts a JSON object file into one of four states when reading. Writing goes through QSaveFile,
 * so a failed write leaves the old content in place.
 */
#include "json_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace velarin {

JsonFileState readJsonObject(const QString &path, QJsonObject &into) {
    QFile file(path);
    if (!file.exists())
        return JsonFileState::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return JsonFileState::Damaged;
    const QByteArray bytes = file.readAll();
    // A file holding only whitespace counts as Empty, not Damaged.
    if (bytes.trimmed().isEmpty())
        return JsonFileState::Empty;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return JsonFileState::Damaged;
    into = document.object();
    return JsonFileState::Decoded;
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes) {
    // The folder is created first. QSaveFile writes to a temporary file and replaces `path` only
    // on commit, so a failure at any step returns false and leaves the old file whole.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace velarin
