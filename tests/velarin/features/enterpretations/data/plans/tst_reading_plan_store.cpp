/*
 * Checks ReadingPlanStore against a JSON file in a temporary folder, with one WorkerThread shared
 * for file work. Plans come from PlanSchedule over the whole text. A store is loaded, changed with
 * put, setCurrent, remove or merge, flushed, and then reopened on the same file to see what was
 * written. A file it cannot read is expected to be copied aside under a damaged- name, announced
 * once by fileSetAside, and replaced by the plans that could be read.
 */
#include "core/async/worker_thread.h"
#include "features/enterpretations/data/plans/plan_schedule.h"
#include "features/enterpretations/data/plans/reading_plan_store.h"
#include "support/whole_plan_text.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velarin;

namespace {

const QDate firstDay(2026, 12, 1);

ReadingPlan planOf(const QString &id, int days) {
    const PlanSchedule schedule(wholePlanText());
    return schedule.make(id, QStringLiteral("plan ") + id, {0, PlanText::verseCount - 1}, firstDay,
                         days);
}

// Records the whole first portion, so the plan carries reading history into the file.
ReadingPlan withFirstDayRead(ReadingPlan plan, QDate on) {
    PlanSchedule(wholePlanText()).record(plan, plan.days[0].portion, on);
    return plan;
}

} // namespace

class TestReadingPlanStore : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    // Every store made in a test uses this one worker for its file work.
    WorkerThread m_fileWorker{QStringLiteral("TestStoreFiles")};

    QString filePath() const { return m_folder.filePath(QStringLiteral("reading_plans.json")); }

    void writeFile(const QByteArray &bytes) {
        QFile file(filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QStringList filesSetAside() const {
        // Copies set aside keep the file name with a damaged- suffix added.
        return QDir(m_folder.path()).entryList({QStringLiteral("reading_plans.json.damaged-*")});
    }

    static QJsonObject storedPlan(const QString &id) {
        return withFirstDayRead(planOf(id, 30), firstDay).toJson();
    }

private slots:
    // Runs before each test and empties the folder, so no file or set-aside copy carries over.
    void init() {
        QDir folder(m_folder.path());
        QVERIFY(folder.removeRecursively());
        QVERIFY(folder.mkpath(m_folder.path()));
    }

    void plansOutliveTheStoreWithTheirHistory() {
        ReadingPlanStore store(filePath(), m_fileWorker);
        store.load();
        QVERIFY(store.plans().isEmpty());
        store.put(withFirstDayRead(planOf(QStringLiteral("a"), 30), firstDay));
        store.put(planOf(QStringLiteral("b"), 365));
        store.put(planOf(QStringLiteral("c"), 7));
        store.setCurrent(QStringLiteral("b"));
        store.remove(QStringLiteral("c"));
        // The flush comes before another store reads the file, so writes queued on the worker are
        // expected to be on disk by then.
        store.flush();

        ReadingPlanStore reopened(filePath(), m_fileWorker);
        reopened.load();
        QCOMPARE(reopened.plans().size(), 2);
        QCOMPARE(reopened.currentId(), QStringLiteral("b"));
        // Equal JSON from both stores shows that nothing was lost on the way to disk.
        QCOMPARE(reopened.plansAsJson(), store.plansAsJson());
        const ReadingPlan *first = reopened.plan(QStringLiteral("a"));
        QVERIFY(first);
        QCOMPARE(first->days.size(), 30);
        QCOMPARE(first->days[0].readOn, firstDay);
        // Reading is kept per verse: the first day's last verse is read, and the next day's first
        // verse is not.
        QVERIFY(first->read.isRead(first->days[0].portion.last));
        QVERIFY(!first->read.isRead(first->days[1].portion.first));
        QVERIFY(filesSetAside().isEmpty());
    }

    void theCurrentPlanMovesOnWhenItGoes() {
        ReadingPlanStore store(filePath(), m_fileWorker);
        store.load();
        store.put(planOf(QStringLiteral("a"), 30));
        store.put(planOf(QStringLiteral("b"), 30));
        // The first plan put becomes current when none has been set.
        QCOMPARE(store.currentId(), QStringLiteral("a"));
        store.remove(QStringLiteral("a"));
        // Removing the current plan makes the remaining one current; removing the last one leaves
        // an empty id.
        QCOMPARE(store.currentId(), QStringLiteral("b"));
        store.remove(QStringLiteral("b"));
        QCOMPARE(store.currentId(), QString());
    }

    void aFileThatCannotBeReadIsSetAside_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("plansKept");

        const QByteArray good = QJsonDocument(storedPlan(QStringLiteral("good"))).toJson();
        QJsonObject noDays = storedPlan(QStringLiteral("no days"));
        noDays.remove(QStringLiteral("days"));
        QJsonObject badVerse = storedPlan(QStringLiteral("bad verse"));
        // A plan whose end verse lies past the last verse must be dropped on its own, not with the
        // whole file.
        badVerse.insert(QStringLiteral("to"), QStringLiteral("115:1"));
        const auto fileOf = [&](const QJsonObject &other) {
            // The good plan comes first and is current, so only "good" should survive the other
            // plan being dropped.
            return QByteArray(R"({"current":"good","plans":[)") + good + "," +
                   QJsonDocument(other).toJson() + "]}";
        };
        QTest::newRow("not JSON") << QByteArray("{\"plans\": [") << QStringList();
        QTest::newRow("a list, not an object") << QByteArray("[1, 2]") << QStringList();
        QTest::newRow("no list of plans") << QByteArray(R"({"plans": 3})") << QStringList();
        QTest::newRow("a plan without its days") << fileOf(noDays) << QStringList{"good"};
        QTest::newRow("a plan past the last verse") << fileOf(badVerse) << QStringList{"good"};
    }

    void aFileThatCannotBeReadIsSetAside() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, plansKept);
        writeFile(content);
        ReadingPlanStore store(filePath(), m_fileWorker);
        QSignalSpy setAside(&store, &ReadingPlanStore::fileSetAside);

        store.load();
        // The flush ensures that setting the file aside and writing back the kept plans have
        // finished before the checks.
        store.flush();

        QStringList kept;
        for (const ReadingPlan &plan : store.plans())
            kept.append(plan.id);
        QCOMPARE(kept, plansKept);
        QCOMPARE(filesSetAside().size(), 1);
        QCOMPARE(setAside.size(), 1);
        // What was set aside is the file as it was.
        QFile aside(m_folder.filePath(filesSetAside().first()));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), content);
        // The plans kept are on disk again.
        ReadingPlanStore reopened(filePath(), m_fileWorker);
        reopened.load();
        QCOMPARE(reopened.plans().size(), plansKept.size());
        // The file written back reads cleanly, so reopening sets nothing more aside.
        QCOMPARE(filesSetAside().size(), 1);
    }

    void mergingAddsPlansAndTheirReading() {
        ReadingPlanStore store(filePath(), m_fileWorker);
        store.load();
        store.put(planOf(QStringLiteral("a"), 30));
        ReadingPlan elsewhere = withFirstDayRead(planOf(QStringLiteral("a"), 30), firstDay);
        const ReadingPlan other = planOf(QStringLiteral("b"), 10);

        // The number 42 is no plan and is skipped. Merging "a" adds its day-1 reading and "b" is
        // new, hence 2.
        const QJsonArray exported{elsewhere.toJson(), other.toJson(), QJsonValue(42)};
        QCOMPARE(store.merge(exported), 2);
        QCOMPARE(store.plans().size(), 2);
        const ReadingPlan *merged = store.plan(QStringLiteral("a"));
        QCOMPARE(merged->days[0].readOn, firstDay);
        QVERIFY(!merged->days[1].readOn.isValid());
        QCOMPARE(store.merge(exported), 0); // nothing new the second time
        // Merging leaves the current plan where it was.
        QCOMPARE(store.currentId(), QStringLiteral("a"));
    }
};

QTEST_GUILESS_MAIN(TestReadingPlanStore)
#include "tst_reading_plan_store.moc"
