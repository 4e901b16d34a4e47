#include "key_value_store.h"

#include "core/utils/json_file.h"

#include <QDebug>
#include <QJsonDocument>
#include <QTimer>

#include <algorithm>

namespace velarin {

KeyValueStore::KeyValueStore(QString filePath, WorkerThread &fileWorker, QObject *parent)
    : QObject(parent), m_filePath(std::move(filePath)), m_writer(m_filePath, fileWorker) {
    connect(&m_writer, &StoreFileWriter::written, this, &KeyValueStore::onWritten);
}

KeyValueStore::~KeyValueStore() {
    flush();
}

void KeyValueStore::load() {
    m_writer.holdsLock();
    m_values = {};
    if (readJsonObject(m_filePath, m_values) == JsonFileState::Decoded)
        return;
    // The backup is written first: it holds the latest state whenever the main file does not.
    if (readJsonObject(backupPath(), m_values) == JsonFileState::Decoded)
        qWarning() << "Settings file missing, empty or damaged, using its backup:" << m_filePath;
    else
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
    ++m_generation;
    scheduleSave();
}

void KeyValueStore::scheduleSave() {
    if (m_saveScheduled)
        return;
    m_saveScheduled = true;
    QTimer::singleShot(0, this, [this] { save(); });
}

void KeyValueStore::save() {
    m_saveScheduled = false;
    if (m_generation == m_queuedGeneration)
        return;
    const QByteArray bytes = QJsonDocument(m_values).toJson(QJsonDocument::Indented);
    // Backup first: whenever the main file is damaged, the backup holds the latest state.
    if (m_writer.write({{backupPath(), bytes}, {m_filePath, bytes}}, m_generation)) {
        m_queuedGeneration = m_generation;
        return;
    }
    emit flushed();
    emit saveFailed();
}

void KeyValueStore::flush() {
    save();
    m_writer.waitForWrites();
}

void KeyValueStore::onWritten(quint64 generation, bool saved) {
    if (saved) {
        m_savedGeneration = std::max(m_savedGeneration, generation);
    } else {
        qWarning() << "Cannot write settings file" << m_filePath;
        // Not on disk: the next change or flush writes it again.
        if (m_queuedGeneration == generation)
            m_queuedGeneration = m_savedGeneration;
    }
    emit flushed();
    if (!saved)
        emit saveFailed();
}

} // namespace velarin
