#pragma once

#include "core/services/store_file_writer.h"
#include "reading_plan.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>

namespace velarin {

// The reader's reading plans, with their history, and which one is current, kept in one JSON
// file that every change replaces atomically on the file worker, in the order of the changes. A
// file that cannot be read back is set aside under a new name, never overwritten, and the plans
// that could be read are kept. Only the running copy that holds the file's lock writes it.
class ReadingPlanStore : public QObject {
    Q_OBJECT
public:
    ReadingPlanStore(QString filePath, WorkerThread &fileWorker, QObject *parent = nullptr);
    // Waits until the changes are on disk.
    ~ReadingPlanStore() override;

    // Takes the file's lock and reads the file.
    void load();

    const QList<ReadingPlan> &plans() const { return m_plans; }
    // Nothing for an id no plan has.
    const ReadingPlan *plan(const QString &id) const;
    // The plan the drawer shows; empty when there is none.
    QString currentId() const { return m_currentId; }
    void setCurrent(const QString &id);

    // Adds the plan, or puts it in the place of the plan with its id; either way it becomes the
    // current plan when there was none.
    void put(const ReadingPlan &plan);
    // The next plan becomes current when the current one goes.
    void remove(const QString &id);

    // Every plan, with its days and the verses read, as the file stores them.
    QJsonArray plansAsJson() const;
    // Plans from elsewhere (another copy's export): a plan of a new id is added; one whose id is
    // here keeps its days and gains the verses read there, each on its earlier day. Entries that
    // are not plans are left out. Returns how many plans were added or changed.
    int merge(const QJsonArray &plans);

    QString filePath() const { return m_filePath; }
    // Waits until the changes made so far are on disk (or failed to be).
    void flush();

signals:
    void changed();
    // The file could not be written; the plans stay in memory.
    void saveFailed();
    // The file did not read back and was moved to `asidePath`; the plans read from it are kept.
    void fileSetAside(const QString &asidePath);

private:
    void save();
    void onWritten(quint64 generation, bool saved);
    bool setFileAside(const QString &why);
    static bool mergeRead(ReadingPlan &into, const ReadingPlan &from);

    QString m_filePath;
    QList<ReadingPlan> m_plans;
    QString m_currentId;
    // A damaged file that could not be set aside is never written over.
    bool m_fileHeldBack = false;
    quint64 m_generation = 0;
    StoreFileWriter m_writer;
};

} // namespace velarin
