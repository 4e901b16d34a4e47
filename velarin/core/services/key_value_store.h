#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

namespace velarin {

// A key/value store kept as one JSON object in memory and in one file. Changes are visible at
// once and written to disk shortly after, in the order they were made; the file is replaced
// atomically and a backup copy is kept for the case that it no longer decodes.
class KeyValueStore : public QObject {
    Q_OBJECT
public:
    explicit KeyValueStore(QString filePath, QObject *parent = nullptr);
    ~KeyValueStore() override;

    // Loads the file: an absent or empty file gives an empty store; a file that does not decode
    // gives the backup copy, or an empty store when that fails too.
    void load();

    std::optional<QJsonValue> value(const QString &name) const;
    void setValue(const QString &name, const QJsonValue &value);

    // Writes pending changes now.
    void flush();

    QString filePath() const { return m_filePath; }
    QString backupPath() const { return m_filePath + QStringLiteral(".bak"); }

signals:
    void flushed();
    // The file could not be written; the changes stay in memory.
    void saveFailed();

private:
    void scheduleFlush();

    QString m_filePath;
    QJsonObject m_values;
    bool m_dirty = false;
    bool m_flushScheduled = false;
};

} // namespace velarin
