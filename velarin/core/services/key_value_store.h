#pragma once

#include "store_file_writer.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

namespace velarin {

// A key/value store kept as one JSON object in memory and in one file. Changes are visible at
// once and written to disk shortly after on the file worker, in the order they were made; the
// file is replaced atomically and a backup copy is kept for the case that it no longer decodes.
// A change counts as saved only once it is on disk: after a failed write the next change or
// flush tries again. Only the running copy that holds the store's lock writes it.
class KeyValueStore : public QObject {
    Q_OBJECT
public:
    KeyValueStore(QString filePath, WorkerThread &fileWorker, QObject *parent = nullptr);
    // Flushes.
    ~KeyValueStore() override;

    // Takes the store's lock and loads the file: an absent, empty or damaged file gives the
    // backup copy, or an empty store when that does not decode either.
    void load();

    std::optional<QJsonValue> value(const QString &name) const;
    void setValue(const QString &name, const QJsonValue &value);

    // Writes pending changes now and waits until they are on disk (or failed): for the end of the
    // run.
    void flush();

    QString filePath() const { return m_filePath; }
    QString backupPath() const { return m_filePath + QStringLiteral(".bak"); }

signals:
    // A write has finished, saved or not.
    void flushed();
    // The file could not be written; the changes stay in memory.
    void saveFailed();

private:
    void scheduleSave();
    void save();
    void onWritten(quint64 generation, bool saved);

    QString m_filePath;
    QJsonObject m_values;
    // Changes made, the last one queued for writing and the last one known on disk.
    quint64 m_generation = 0;
    quint64 m_queuedGeneration = 0;
    quint64 m_savedGeneration = 0;
    bool m_saveScheduled = false;
    StoreFileWriter m_writer;
};

} // namespace velarin
