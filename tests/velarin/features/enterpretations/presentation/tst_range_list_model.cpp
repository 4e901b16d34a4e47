/*
 * Tests RangeListModel, a list model that shows the ranges a RangeListSource holds and follows the
 * source's stateChanged signal. On each change the model compares the source's list with its rows.
 * New ranges at the back or the front become row insertions that keep the existing rows, while a
 * list shorter than the rows is read again with a reset. Changing the source resets the model.
 * ScriptedRangeSource hands over batches by hand; other tests use real chapter and search holders
 * from a RecordedApp. The model also drops its rows when its source is destroyed, and shows
 * nothing for an object that is not a source.
 */
#include "core/providers/family_entry.h"
#include "core/providers/provider_container.h"
#include "features/enterpretations/presentation/providers/chapter_provider.h"
#include "features/enterpretations/presentation/providers/range_list_source.h"
#include "features/enterpretations/presentation/providers/search_provider.h"
#include "features/enterpretations/presentation/range_list_model.h"
#include "support/await_task.h"
#include "support/recorded_app.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace velarin;
using namespace velarin::testing;

// A holder whose ranges the test hands over one batch at a time.
class ScriptedRangeSource : public FamilyEntry, public RangeListSource {
    Q_OBJECT
public:
    // This is the list loadedRanges returns. Tests may edit it directly, then call arrive or
    // arriveInFront to announce the change with one signal.
    QList<Range> ranges;
    const QList<Range> &loadedRanges() const override { return ranges; }

    // Appends ranges with these ids and announces the new state, as a holder does.
    void arrive(const QList<qint64> &ids) {
        // An empty id list still emits stateChanged, which is how rows test a state with no new
        // ranges.
        for (qint64 id : ids) {
            Range range;
            range.id = id;
            ranges.append(range);
        }
        emit stateChanged();
    }

    // The same, before the ranges already there.
    void arriveInFront(const QList<qint64> &ids) {
        QList<Range> front;
        for (qint64 id : ids) {
            Range range;
            range.id = id;
            front.append(range);
        }
        // Prepending shifts the rows already shown back by the batch's length.
        ranges = front + ranges;
        emit stateChanged();
    }
};

using Batches = QList<QList<qint64>>;
using Span = QPair<int, int>;

namespace {

// The ids the model's rows show, in row order.
QList<qint64> rowIds(const RangeListModel &model) {
    QList<qint64> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.data(model.index(row), RangeListModel::RangeRole).value<Range>().id;
    return ids;
}

// The first and last row of every insertion the spy saw.
QList<Span> insertedSpans(const QSignalSpy &inserted) {
    QList<Span> spans;
    for (const QList<QVariant> &signal : inserted)
        spans << Span(signal.at(1).toInt(), signal.at(2).toInt());
    return spans;
}

} // namespace

class TestRangeListModel : public QObject {
    Q_OBJECT

private slots:
    void appendsOnlyTheRangesThatArrived_data() {
        QTest::addColumn<Batches>("batches");
        QTest::addColumn<QList<Span>>("insertions");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("one range per arrival")
            << Batches{{2}, {3}, {4}} << QList<Span>{{0, 0}, {1, 1}, {2, 2}}
            << QList<qint64>{2, 3, 4};
        // The empty batch emits a change with nothing new, which must not produce an empty
        // insertion.
        QTest::newRow("a state without new ranges adds no row")
            << Batches{{2}, {}, {3}} << QList<Span>{{0, 0}, {1, 1}} << QList<qint64>{2, 3};
        // Three ranges in one state become one insertion spanning rows 1 to 3.
        QTest::newRow("several ranges at once are one insertion")
            << Batches{{2}, {3, 4, 5}} << QList<Span>{{0, 0}, {1, 3}} << QList<qint64>{2, 3, 4, 5};
        QTest::newRow("nothing arrives") << Batches{{}, {}} << QList<Span>{} << QList<qint64>{};
    }
    void appendsOnlyTheRangesThatArrived() {
        QFETCH(Batches, batches);
        QFETCH(QList<Span>, insertions);
        QFETCH(QList<qint64>, ids);
        ScriptedRangeSource source;
        RangeListModel model;
        model.setSource(&source);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        for (const QList<qint64> &batch : batches)
            source.arrive(batch);

        QCOMPARE(insertedSpans(inserted), insertions);
        QCOMPARE(rowIds(model), ids);
        // The count property must track the row count.
        QCOMPARE(model.property("count").toInt(), ids.size());
        // Growth at the end is never a reset, a removal or a data change.
        QCOMPARE(reset.count(), 0);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(changed.count(), 0);
    }

    // A chapter opened at a place gets the ranges before it in front: rows are inserted there,
    // and the rows shown stay.
    void insertsTheRangesThatArriveInFront_data() {
        QTest::addColumn<Batches>("batches"); // ids; a batch starting with 0 goes in front
        QTest::addColumn<QList<Span>>("insertions");
        QTest::addColumn<QList<qint64>>("ids");
        // Every front batch lands at row 0, so all three spans are {0, 0} although the ids differ.
        QTest::newRow("one range before another")
            << Batches{{34}, {0, 33}, {0, 32}} << QList<Span>{{0, 0}, {0, 0}, {0, 0}}
            << QList<qint64>{32, 33, 34};
        // After 33 goes in front the rows are 33, 34 and 35, so 36 is inserted at row 3.
        QTest::newRow("in front and behind")
            << Batches{{34}, {35}, {0, 33}, {36}} << QList<Span>{{0, 0}, {1, 1}, {0, 0}, {3, 3}}
            << QList<qint64>{33, 34, 35, 36};
        QTest::newRow("several in front at once")
            << Batches{{34}, {0, 31, 32, 33}} << QList<Span>{{0, 0}, {0, 2}}
            << QList<qint64>{31, 32, 33, 34};
    }
    void insertsTheRangesThatArriveInFront() {
        QFETCH(Batches, batches);
        QFETCH(QList<Span>, insertions);
        QFETCH(QList<qint64>, ids);
        ScriptedRangeSource source;
        RangeListModel model;
        model.setSource(&source);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        for (const QList<qint64> &batch : batches) {
            if (!batch.isEmpty() && batch.first() == 0)
                source.arriveInFront(batch.mid(1));
            else
                source.arrive(batch);
        }

        QCOMPARE(insertedSpans(inserted), insertions);
        QCOMPARE(rowIds(model), ids);
        QCOMPARE(reset.count(), 0);
    }

    // Rows in front and behind in one new state: both are inserted, the rows shown stay.
    void rangesOnBothSidesAtOnceAreTwoInsertions() {
        ScriptedRangeSource source;
        RangeListModel model;
        model.setSource(&source);
        // The spy starts after the first arrival, so it sees only the insertions of the mixed
        // state.
        source.arrive({34});
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // Appends 35 without a signal by copying the first range and changing its id.
        // arriveInFront then adds 33 and emits once for both.
        source.ranges.append(source.ranges.first());
        source.ranges.last().id = 35;
        source.arriveInFront({33});
        // The front insertion comes first at row 0. The back one then lands at row 2, because rows
        // 0 and 1 are already 33 and 34.
        QCOMPARE(insertedSpans(inserted), QList<Span>({{0, 0}, {2, 2}}));
        QCOMPARE(rowIds(model), QList<qint64>({33, 34, 35}));
    }

    void aRowIsTheRangeWithItsChapterAndTranslation() {
        RecordedApp app(Content::Shipped);
        // A real chapter holder over the shipped content, whose first range for chapter 2 has id
        // 2, as checked below.
        auto holder = app.container().watch(chapterProvider, qint64(2));
        RangeListModel model;
        model.setSource(holder.get());
        // loadNextRange brings in one range, which becomes row 0.
        awaitTask(holder->loadNextRange());

        const QVariant row = model.data(model.index(0), RangeListModel::RangeRole);
        QCOMPARE(row.metaType(), QMetaType::fromType<Range>());
        const Range range = row.value<Range>();
        QCOMPARE(range.id, 2);
        QCOMPARE(range.chapter().id, 2);
        QVERIFY(!range.translation().subject.value_or(QString()).isEmpty());
        QCOMPARE(model.roleNames().value(RangeListModel::RangeRole), QByteArray("range"));
        // Only RangeRole carries data: DisplayRole and rows past the end give invalid values.
        QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
        QVERIFY(!model.data(model.index(1), RangeListModel::RangeRole).isValid());
    }

    // Both kinds of growing lists the views show: a chapter's ranges and a search's results.
    void followsEveryHolderOfAGrowingList_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("chapter 3, first three ranges") << "chapter" << QList<qint64>{42, 43, 44};
        QTest::newRow("search results") << "search" << QList<qint64>{113, 118, 468};
    }
    void followsEveryHolderOfAGrowingList() {
        QFETCH(QString, family);
        QFETCH(QList<qint64>, ids);
        RecordedApp app(Content::Shipped);
        RangeListModel model;
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // Stored as a QObject so both holder kinds go through the same setSource call, while each
        // lambda keeps its own typed shared pointer.
        std::shared_ptr<QObject> holder;
        std::function<QCoro::Task<>()> loadMore;
        if (family == "chapter") {
            auto chapter = app.container().watch(chapterProvider, qint64(3));
            loadMore = [chapter] { return chapter->loadNextRange(); };
            holder = chapter;
        } else {
            auto search = app.container().watch(searchProvider, QStringLiteral("石榴"));
            QTRY_VERIFY(!search->state().rangesLoading); // a search asks for its first match itself
            loadMore = [search] { return search->load(); };
            holder = search;
        }
        model.setSource(holder.get());
        // Rows the search already had when the source was set are not counted as insertions.
        inserted.clear();

        // Load until the expected rows show; each load must insert exactly one row, as the loop
        // below checks.
        while (model.rowCount() < ids.size())
            awaitTask(loadMore());

        QCOMPARE(rowIds(model), ids);
        for (const QList<QVariant> &signal : inserted)
            QCOMPARE(signal.at(1).toInt(), signal.at(2).toInt());
    }

    void startsAfreshWhenTheSourceChanges() {
        ScriptedRangeSource first;
        first.arrive({2, 3});
        ScriptedRangeSource second;
        second.arrive({42});
        RangeListModel model;
        QSignalSpy sourceChanged(&model, &RangeListModel::sourceChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        // Each setSource resets the model and emits sourceChanged, so two calls give two of each.
        model.setSource(&first);
        QCOMPARE(rowIds(model), (QList<qint64>{2, 3}));
        model.setSource(&second);
        QCOMPARE(rowIds(model), QList<qint64>{42});
        QCOMPARE(reset.count(), 2);
        QCOMPARE(sourceChanged.count(), 2);

        first.arrive({4}); // the old source no longer counts
        QCOMPARE(rowIds(model), QList<qint64>{42});
        second.arrive({43});
        QCOMPARE(rowIds(model), (QList<qint64>{42, 43}));

        // A null source empties the model with a third reset.
        model.setSource(nullptr);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(reset.count(), 3);
    }

    void aSourceThatGoesLeavesNoRows() {
        RangeListModel model;
        {
            // The source is destroyed at the end of this scope while the model still points at it.
            ScriptedRangeSource source;
            source.arrive({2, 3});
            model.setSource(&source);
            QCOMPARE(model.rowCount(), 2);
        }
        // The model has followed the destruction: it has no rows and its source reads as null.
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.source(), nullptr);
    }

    void aListThatShrinksIsReadAgain() {
        ScriptedRangeSource source;
        source.arrive({2, 3, 4});
        RangeListModel model;
        model.setSource(&source);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        // Clearing without a signal and then adding 7 leaves fewer ranges than rows, which gives
        // one reset rather than removals.
        source.ranges.clear();
        source.arrive({7});

        QCOMPARE(reset.count(), 1);
        QCOMPARE(rowIds(model), QList<qint64>{7});
    }

    void anObjectWithoutRangesGivesNoRows() {
        QObject notAHolder;
        RangeListModel model;
        // A plain QObject is not a RangeListSource, so setSource warns and the model shows no
        // rows.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("RangeListModel: the source holds no list"));
        model.setSource(&notAHolder);
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRangeListModel)
#include "tst_range_list_model.moc"
