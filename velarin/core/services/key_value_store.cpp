#include "key_value_store.h"

#include "core/utils/json_file.h"

#include <QDebug>
#include <QJsonDocument>
#include <QTimer>

namespace velarin {

KeyValueStore::KeyValueStore(QString filePath, QObject *parent)
    : QObject(parent), m_filePath(std::move(filePath)) {}

KeyValueStore::~KeyValueStore() {
    flush();
}

void KeyValueStore::load() {
    m_values = {};
    if (readJsonObject(m_filePath, m_values) != JsonFileState::Damaged)
        return;
    qWarning() << "Settings file does not decode, using its backup:" << m_filePath;
    if (readJsonObject(backupPath(), m_values) != JsonFileState::Decoded)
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
    const QByteArray bytes = QJsonDocument(m_values).toJson(QJsonDocument::Indented);
    // Backup first: whenever the main file is damaged, the backup holds the latest state.
    const bool saved =
        writeFileAtomically(backupPath(), bytes) && writeFileAtomically(m_filePath, bytes);
    if (!saved)
        qWarning() << "Cannot write settings file" << m_filePath;
    emit flushed();
    if (!saved)
        emit saveFailed();
}

} // namespace velarin
