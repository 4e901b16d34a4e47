#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace velarin {

enum class JsonFileState { Missing, Empty, Decoded, Damaged };

// Reads the JSON object kept in `path` into `into` (left alone unless the file decodes).
JsonFileState readJsonObject(const QString &path, QJsonObject &into);

// Replaces `path` with `bytes` in one step: the file holds either its old or its new content.
bool writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace velarin
