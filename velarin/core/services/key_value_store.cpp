#include "key_value_store.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTimer>

namespace velarin {
namespace {

enum class ReadOutcome { Missing, Empty, Decoded, Damaged };

ReadOutcome readJsonObject(const QString &path, QJsonObject &into) {
    QFile file(path);
    if (!file.exists())
        return ReadOutcome::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return ReadOutcome::Damaged;
    const QByteArray bytes = file.readAll();
    if (bytes.trimmed().isEmpty())
        return ReadOutcome::Empty;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return ReadOutcome::Damaged;
    into = document.object();
    return ReadOutcome::Decoded;
}

bool writeAtomically(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

KeyValueStore::KeyValueStore(QString filePath, QObject *parent)
    : QObject(parent), m_filePath(std::move(filePath)) {}

KeyValueStore::~KeyValueStore() {
    flush();
}

void KeyValueStore::load() {
    m_values = {};
    if (readJsonObject(m_filePath, m_values) != ReadOutcome::Damaged)
        return;
    qWarning() << "Settings file does not decode, using its backup:" << m_filePath;
    if (readJsonObject(backupPath(), m_values) != ReadOutcome::Decoded)
        m_values = {};
}

std::optional<QJsonValue> KeyValueStore::value(const QString &name) const {
    const auto found = m_values.constFind(name);
    if (found == m_values.constEnd())
        return std::nullopt;
    return *found;
}

void KeyValueStore::setValue(const QString &name, const QJsonValue &value) {
    m_values.insert(name, value);
    m_dirty = true;
    scheduleFlush();
}

void KeyValueStore::scheduleFlush() {
    if (m_flushScheduled)
        return;
    m_flushScheduled = true;
    QTimer::singleShot(0, this, [this] { flush(); });
}

void KeyValueStore::flush() {
    m_flushScheduled = false;
    if (!m_dirty)
        return;
    m_dirty = false;
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    const QByteArray bytes = QJsonDocument(m_values).toJson(QJsonDocument::Indented);
    // Backup first: whenever the main file is damaged, the backup holds the latest state.
    const bool saved = writeAtomically(backupPath(), bytes) && writeAtomically(m_filePath, bytes);
    if (!saved)
        qWarning() << "Cannot write settings file" << m_filePath;
    emit flushed();
    if (!saved)
        emit saveFailed();
}

} // namespace velarin
