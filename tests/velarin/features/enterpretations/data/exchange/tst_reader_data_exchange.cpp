/*
 * Tests ReaderDataExchange, which exports a copy's reader data as one JSON document and imports
 * such a document. ReaderData builds a full set of stores in a folder of its own, loads them and
 * puts ReaderDataSections over them; each call to exchange gets an exchange from those sections.
 * fill gives every store some content. The tests export from one copy and import into another or
 * into itself and compare exports parsed as JSON, check the document's own fields, check that
 * refused documents change nothing and name the right ImportRefusal, and check that imported
 * settings yield to ones already set.
 */
#include "core/async/worker_thread.h"
#include "core/services/key_value_store.h"
#include "core/services/storage_service.h"
#include "features/enterpretations/data/bookmarks/bookmark_store.h"
#include "features/enterpretations/data/exchange/reader_data_exchange.h"
#include "features/enterpretations/data/exchange/reader_data_sections.h"
#include "features/enterpretations/data/memorisation/learnt_range_store.h"
#include "features/enterpretations/data/notes/note_store.h"
#include "features/enterpretations/data/plans/plan_schedule.h"
#include "features/enterpretations/data/plans/reading_plan_store.h"
#include "support/whole_plan_text.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velarin;

// Registered so ImportRefusal can be a column of test data.
Q_DECLARE_METATYPE(ImportRefusal)

namespace {

QDateTime at(int day) {
    return QDateTime(QDate(2026, 12, day), QTime(8, 30), Qt::UTC);
}

// One copy of the application's stores in a folder of its own, with the sections over them.
struct ReaderData {
    // Members are built in declaration order, which puts settingsStore before the storage built
    // over it and every store before sections; storage is not loaded itself, only settingsStore.
    explicit ReaderData(const QString &folder, WorkerThread &worker)
        : bookmarks(folder + QStringLiteral("/bookmarks.json"), worker),
          notes(folder + QStringLiteral("/notes.json"), worker),
          settingsStore(folder + QStringLiteral("/settings.json"), worker), storage(settingsStore),
          plans(folder + QStringLiteral("/reading_plans.json"), worker),
          learnt(folder + QStringLiteral("/learnt_ranges.json"), worker),
          sections({bookmarks, notes, settingsStore, storage, plans, learnt}) {
        bookmarks.load();
        notes.load();
        settingsStore.load();
        plans.load();
        learnt.load();
    }

    ReaderDataExchange exchange() { return sections.exchange(); }
    // The fixed day-9 export time keeps two exports of unchanged data identical.
    QByteArray exported() { return exchange().exportDocument(at(9)); }

    BookmarkStore bookmarks;
    NoteStore notes;
    KeyValueStore settingsStore;
    StorageService storage;
    ReadingPlanStore plans;
    LearntRangeStore learnt;
    ReaderDataSections sections;
};

// A 30-day plan of the whole Quran with its first day read.
ReadingPlan khatmah() {
    // Thirty days over every verse, from index 0 to verseCount - 1; only the portion of day 0 is
    // recorded as read.
    const PlanSchedule schedule(wholePlanText());
    ReadingPlan plan = schedule.make(QStringLiteral("khatmah"), QStringLiteral("斋月通读"),
                                     {0, PlanText::verseCount - 1}, QDate(2026, 12, 1), 30);
    schedule.record(plan, plan.days[0].portion, QDate(2026, 12, 1));
    return plan;
}

// A minimal document with the given notes; version and format can be changed to build refusals.
QByteArray withNotes(const QByteArray &notes, int version = 1,
                     const QByteArray &format = "velarin-reader-data") {
    return R"({"format":")" + format + R"(","version":)" + QByteArray::number(version) +
           R"(,"notes":)" + notes + "}";
}

// text goes in raw, with no JSON escaping, so it must hold no quotes or backslashes.
QByteArray noteAt(int chapter, int verse, const QByteArray &text) {
    return R"({"chapter":)" + QByteArray::number(chapter) + R"(,"verse":)" +
           QByteArray::number(verse) + R"(,"text":")" + text +
           R"(","created":"2026-12-01T08:30:00Z","changed":"2026-12-01T08:30:00Z"})";
}

} // namespace

class TestReaderDataExchange : public QObject {
    Q_OBJECT

private:
    WorkerThread m_fileWorker{QStringLiteral("TestStoreFiles")};

    // Gives every section content: tagged bookmarks, notes on one verse and on a range, settings
    // under the names storage reads, a plan and learnt ranges.
    static void fill(ReaderData &data) {
        data.bookmarks.add(2, 255, 257, at(1));
        data.bookmarks.setTags(2, 255, {QStringLiteral("祈祷")});
        data.bookmarks.add(1, 1, 7, at(2));
        data.notes.setText(NotePlace{2, 255, 255, false}, QStringLiteral("宝座经文\n第二行"),
                           at(3));
        data.notes.setTags(NotePlace{2, 255, 255, false}, {QStringLiteral("耐心")}, at(3));
        data.notes.setText(NotePlace{2, 21, 29, true}, QStringLiteral("崇拜 عبادة"), at(4));
        data.notes.setTags(NotePlace{1, 1, 1, false}, {QStringLiteral("开端")}, at(4));
        // Renaming 开端 to an empty name is why it is missing from the exported tags checked below.
        data.notes.renameTag(QStringLiteral("开端"), QString());
        data.settingsStore.setValue(data.storage.storedName(QStringLiteral("theme_mode")),
                                    QStringLiteral("dark"));
        data.settingsStore.setValue(data.storage.storedName(QStringLiteral("font_size_multiplier")),
                                    1.2);
        // This stored place is what the export turns into the readingPlace object checked below.
        data.settingsStore.setValue(data.storage.storedName(QStringLiteral("last_reading_place")),
                                    QStringLiteral("range 2:255-257"));
        data.plans.put(khatmah());
        data.learnt.mark(1, 1, 7, at(5));
        data.learnt.mark(2, 255, 257, at(6));
    }

private slots:
    void anExportImportsUnchangedIntoAnEmptyCopy() {
        QTemporaryDir first;
        QTemporaryDir second;
        ReaderData source(first.path(), m_fileWorker);
        fill(source);
        const QByteArray exported = source.exported();

        ReaderData target(second.path(), m_fileWorker);
        // nullopt means the document was taken; exports are compared as parsed JSON, so key order
        // does not matter.
        QCOMPARE(target.exchange().importDocument(exported), std::nullopt);
        QCOMPARE(QJsonDocument::fromJson(target.exported()), QJsonDocument::fromJson(exported));
        QCOMPARE(target.notes.notes(), source.notes.notes());
        QCOMPARE(target.bookmarks.bookmarks(), source.bookmarks.bookmarks());
        QCOMPARE(target.plans.plansAsJson(), source.plans.plansAsJson());
        QCOMPARE(target.plans.plans().size(), 1);
        QCOMPARE(target.learnt.marks(), source.learnt.marks());
    }

    void importingAnExportIntoItsOwnCopyChangesNothing() {
        QTemporaryDir folder;
        ReaderData data(folder.path(), m_fileWorker);
        fill(data);
        const QByteArray exported = data.exported();
        // Every item already present must be matched rather than added twice for the export to
        // stay equal.
        QCOMPARE(data.exchange().importDocument(exported), std::nullopt);
        QCOMPARE(QJsonDocument::fromJson(data.exported()), QJsonDocument::fromJson(exported));
    }

    void theExportNamesItsFormatAndPlacesByChapterAndVerse() {
        QTemporaryDir folder;
        ReaderData data(folder.path(), m_fileWorker);
        fill(data);
        const QJsonObject document = QJsonDocument::fromJson(data.exported()).object();
        QCOMPARE(document.value("format").toString(), QStringLiteral("velarin-reader-data"));
        QCOMPARE(document.value("version").toInt(), 1);
        const QJsonObject place = document.value("readingPlace").toObject();
        QCOMPARE(place,
                 (QJsonObject{{"page", "range"}, {"chapter", 2}, {"verse", 255}, {"last", 257}}));
        // Tags from notes and bookmarks come together in one list, in this order.
        QCOMPARE(document.value("tags").toArray(), (QJsonArray{"耐心", "祈祷"}));
    }

    void aFileItCannotTakeIsRefusedAndNothingChanges_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<ImportRefusal>("refusal");

        // A good note goes before each bad item, so a refusal must leave out the good note too.
        const QByteArray good = noteAt(3, 1, "新");
        QTest::newRow("not JSON") << QByteArray("{\"format\": ") << ImportRefusal::NotAnExport;
        QTest::newRow("JSON of something else")
            << QByteArray(R"({"bookmarks": []})") << ImportRefusal::NotAnExport;
        QTest::newRow("another format")
            << withNotes("[]", 1, "other-app-backup") << ImportRefusal::NotAnExport;
        // A version above 1 is refused as newer, while a missing version counts as damaged.
        QTest::newRow("a newer version") << withNotes("[]", 2) << ImportRefusal::NewerVersion;
        QTest::newRow("no version")
            << QByteArray(R"({"format":"velarin-reader-data"})") << ImportRefusal::Damaged;
        QTest::newRow("notes that are not a list") << withNotes("{}") << ImportRefusal::Damaged;
        // The Quran has 114 chapters, so 115 is one past the last.
        QTest::newRow("a chapter outside the Quran, after a good note")
            << withNotes("[" + good + "," + noteAt(115, 1, "x") + "]")
            << ImportRefusal::PlaceOutsideQuran;
        // Chapter 1 has seven verses, so verse 8 is outside it.
        QTest::newRow("a verse outside its chapter")
            << withNotes("[" + noteAt(1, 8, "x") + "]") << ImportRefusal::PlaceOutsideQuran;
        QTest::newRow("a bookmark outside the Quran")
            << QByteArray(
                   R"({"format":"velarin-reader-data","version":1,"notes":[)" + good +
                   R"(],"bookmarks":[{"chapter":2,"verse":300,"added":"2026-12-01T08:30:00Z"}]})")
            << ImportRefusal::PlaceOutsideQuran;
        QTest::newRow("a note over the limit")
            << withNotes("[" + good + "," + noteAt(2, 1, QByteArray(10001, 'x')) + "]")
            << ImportRefusal::NoteTooLong;
        // Chapter 0 is below the first chapter.
        QTest::newRow("a reading place outside the Quran")
            << QByteArray(R"({"format":"velarin-reader-data","version":1,"notes":[)" + good +
                          R"(],"readingPlace":{"page":"chapter","chapter":0,"verse":1,"last":1}})")
            << ImportRefusal::PlaceOutsideQuran;
        QTest::newRow("a learnt range outside the Quran")
            << QByteArray(
                   R"({"format":"velarin-reader-data","version":1,"notes":[)" + good +
                   R"(],"learntRanges":[{"chapter":1,"verse":9,"learnt":"2026-12-01T08:30:00Z"}]})")
            << ImportRefusal::PlaceOutsideQuran;
        // A missing field is Damaged, unlike a value out of range, which is PlaceOutsideQuran.
        QTest::newRow("a learnt range without its date")
            << QByteArray(R"({"format":"velarin-reader-data","version":1,"notes":[)" + good +
                          R"(],"learntRanges":[{"chapter":1,"verse":1}]})")
            << ImportRefusal::Damaged;
        QTest::newRow("a reading plan that is not one")
            << QByteArray(R"({"format":"velarin-reader-data","version":1,"notes":[)" + good +
                          R"(],"readingPlans":[{"id":"p","name":"x"}]})")
            << ImportRefusal::Damaged;
    }
    void aFileItCannotTakeIsRefusedAndNothingChanges() {
        QFETCH(QByteArray, file);
        QFETCH(ImportRefusal, refusal);
        QTemporaryDir folder;
        ReaderData data(folder.path(), m_fileWorker);
        fill(data);
        // Compared as bytes, not as JSON: the same stores exported at the same fixed time must
        // give the same bytes.
        const QByteArray before = data.exported();
        QCOMPARE(data.exchange().importDocument(file), std::optional<ImportRefusal>(refusal));
        QCOMPARE(data.exported(), before);
    }

    void importedSettingsAndPlaceDoNotOverrideThisCopysOwn() {
        QTemporaryDir first;
        QTemporaryDir second;
        ReaderData source(first.path(), m_fileWorker);
        fill(source);
        ReaderData target(second.path(), m_fileWorker);
        const QString theme = target.storage.storedName(QStringLiteral("theme_mode"));
        // The theme is set before the import; settings the target has not set, font size and last
        // place, come from the file.
        target.settingsStore.setValue(theme, QStringLiteral("light"));
        QCOMPARE(target.exchange().importDocument(source.exported()), std::nullopt);
        QCOMPARE(target.settingsStore.value(theme)->toString(), QStringLiteral("light"));
        QCOMPARE(target.storage.read<double>(QStringLiteral("font_size_multiplier")), 1.2);
        QCOMPARE(target.storage.read<QString>(QStringLiteral("last_reading_place")),
                 QStringLiteral("range 2:255-257"));
    }
};

QTEST_GUILESS_MAIN(TestReaderDataExchange)
#include "tst_reader_data_exchange.moc"
