/*
 * Exercises FamilyWatch, which takes a container, a family and a key, holds one provider entry of
 * that family, and exposes it as holder with its state as a QVariant. Watches with the same family
 * and key share one entry. Setting the family's empty key (0, or an empty string for search) drops
 * the entry, while state keeps the family's state type. Built from QML, classBegin and
 * componentComplete bracket the property setters, so the entry is taken only on completion.
 * stateChanged is relayed only from the entry currently held, and the key may change inside that
 * entry's own emit.
 */
#include "features/enterpretations/presentation/providers/chapter_provider.h"
#include "features/enterpretations/presentation/providers/family_watch.h"
#include "features/enterpretations/presentation/providers/range_provider.h"
#include "features/enterpretations/presentation/providers/range_reporter_provider.h"
#include "features/enterpretations/presentation/providers/search_provider.h"
#include "features/enterpretations/presentation/providers/verses_provider.h"
#include "support/recorded_app.h"

#include <QPointer>
#include <QTest>

using namespace velarin;
using namespace velarin::testing;

class TestFamilyWatch : public QObject {
    Q_OBJECT

private slots:
    // Each family's watch holds an entry of that family and reads its state, and reads the
    // family's empty state while it holds none: views bind to state properties of their family
    // before the entry is there.
    void eachFamilyHoldsItsOwnEntries_data() {
        QTest::addColumn<FamilyWatch::Family>("family");
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<QVariant>("noKey");
        // stateType is the QMetaType the QVariant state must carry, and holderType is the
        // meta-object the held QObject must report.
        QTest::addColumn<QMetaType>("stateType");
        QTest::addColumn<const QMetaObject *>("holderType");
        QTest::newRow("chapter") << FamilyWatch::Chapter << QVariant(1) << QVariant(0)
                                 << QMetaType::fromType<ChapterState>()
                                 << &ChapterProvider::staticMetaObject;
        QTest::newRow("range") << FamilyWatch::Range << QVariant(21) << QVariant(0)
                               << QMetaType::fromType<RangeState>()
                               << &RangeProvider::staticMetaObject;
        QTest::newRow("search") << FamilyWatch::Search << QVariant(QStringLiteral("石榴"))
                                << QVariant(QString()) << QMetaType::fromType<SearchState>()
                                << &SearchProvider::staticMetaObject;
        QTest::newRow("verses") << FamilyWatch::Verses << QVariant(21) << QVariant(0)
                                << QMetaType::fromType<VersesState>()
                                << &VersesProvider::staticMetaObject;
        QTest::newRow("range reporter") << FamilyWatch::RangeReporter << QVariant(21) << QVariant(0)
                                        << QMetaType::fromType<RangeReporterState>()
                                        << &RangeReporterProvider::staticMetaObject;
    }
    void eachFamilyHoldsItsOwnEntries() {
        QFETCH(FamilyWatch::Family, family);
        QFETCH(QVariant, key);
        QFETCH(QVariant, noKey);
        QFETCH(QMetaType, stateType);
        QFETCH(const QMetaObject *, holderType);
        RecordedApp app(Content::Fixture);
        FamilyWatch watch(app.container(), family);
        // Before any key there is no holder, yet state already has the family's type, so bindings
        // have properties to read.
        QCOMPARE(watch.holder(), nullptr);
        QCOMPARE(watch.state().metaType(), stateType);

        watch.setKey(key);
        QVERIFY(watch.holder());
        QCOMPARE(watch.holder()->metaObject(), holderType);
        QCOMPARE(watch.state().metaType(), stateType);
        // A second watch with the same family and key gets the very same holder.
        FamilyWatch sharing(app.container(), family);
        sharing.setKey(key);
        QCOMPARE(sharing.holder(), watch.holder());

        // Setting the row's empty key releases this watch's holder, and its state keeps the
        // family's type.
        watch.setKey(noKey);
        QCOMPARE(watch.holder(), nullptr);
        QCOMPARE(watch.state().metaType(), stateType);
    }

    // Built from QML, the watch takes its entry only once every property is set: a fresh watch
    // whose key and providers come before `fresh` still starts an entry of its own. Until then
    // its state is already its family's.
    void aWatchBuiltFromQmlTakesItsEntryOnceComplete() {
        RecordedApp app(Content::Fixture);
        FamilyWatch shared(app.container(), FamilyWatch::Chapter);
        shared.setKey(1);
        FamilyWatch watch;
        // Between classBegin and componentComplete the test expects no holder, whatever properties
        // are set.
        watch.classBegin();
        // The family may change during that phase, and state follows the last family set.
        watch.setFamily(FamilyWatch::Range);
        QCOMPARE(watch.state().metaType(), QMetaType::fromType<RangeState>());
        watch.setFamily(FamilyWatch::Chapter);
        watch.setKey(1);
        watch.setProviders(&app.container());
        // fresh is set by name, as QML does, after the key and providers.
        watch.setProperty("fresh", true);
        QCOMPARE(watch.holder(), nullptr);
        QCOMPARE(watch.state().metaType(), QMetaType::fromType<ChapterState>());

        watch.componentComplete();
        QVERIFY(watch.holder());
        QVERIFY(shared.holder());
        // With fresh set, this watch gets its own holder even though shared already holds chapter
        // 1.
        QVERIFY(watch.holder() != shared.holder());
    }

    // The watch announces the states of the entry it holds, and only of that one.
    void aWatchRelaysItsHoldersStates() {
        RecordedApp app(Content::Fixture);
        FamilyWatch watch(app.container(), FamilyWatch::Chapter);
        watch.setKey(1);
        const QPointer<ChapterProvider> first = qobject_cast<ChapterProvider *>(watch.holder());
        // The spy is attached after the key is set, so it counts only the states of the range
        // read.
        QSignalSpy states(&watch, &FamilyWatch::stateChanged);
        first->requestNextRange();
        // requestNextRange announces at least once before returning, with rangesLoading already
        // true.
        QVERIFY(states.count() > 0);
        QVERIFY(watch.state().value<ChapterState>().rangesLoading);
        QTRY_COMPARE(watch.state().value<ChapterState>().offset, 1);

        // keeper holds the same entry, so moving watch to key 0 leaves the entry alive and first
        // valid.
        FamilyWatch keeper(app.container(), FamilyWatch::Chapter);
        keeper.setKey(1);
        watch.setKey(0);
        QSignalSpy keptStates(&keeper, &FamilyWatch::stateChanged);
        states.clear();
        first->requestNextRange();
        // Exactly one announcement reaches keeper at once, and none reaches watch, which no longer
        // holds the entry.
        QCOMPARE(keptStates.count(), 1);
        QCOMPARE(states.count(), 0);
        QTRY_COMPARE(keeper.state().value<ChapterState>().offset, 2);
    }

    // A view may change its watch's key from a handler of the state its holder announces: the
    // holder it lets go of is still running its own emit.
    void aWatchMayMoveWhileItsHolderAnnounces_data() {
        QTest::addColumn<qint64>("nextChapter");
        QTest::addColumn<std::size_t>("liveAfter");
        // Moving to chapter 2 leaves one live entry, and moving to none leaves no entries.
        QTest::newRow("to another chapter") << qint64(2) << std::size_t(1);
        QTest::newRow("to none") << qint64(0) << std::size_t(0);
    }
    void aWatchMayMoveWhileItsHolderAnnounces() {
        QFETCH(qint64, nextChapter);
        QFETCH(std::size_t, liveAfter);
        RecordedApp app(Content::Fixture);
        FamilyWatch watch(app.container(), FamilyWatch::Chapter);
        watch.setKey(1);
        const QPointer<ChapterProvider> first = qobject_cast<ChapterProvider *>(watch.holder());
        QVERIFY(first);
        // SingleShotConnection runs the handler only on the first announcement, from inside the
        // provider's emit; the key is passed as a double, as QML numbers are.
        connect(
            first, &ChapterProvider::stateChanged, &watch,
            [&watch, nextChapter] { watch.setKey(double(nextChapter)); }, Qt::SingleShotConnection);

        first->requestNextRange();
        // first still exists when the emit returns and only later becomes null, so it is not
        // destroyed in the middle of its own emit.
        QVERIFY(first);
        QVERIFY(watch.holder() != first);
        QCOMPARE(watch.key(), QVariant(double(nextChapter)));
        QCOMPARE(app.container().liveEntries(chapterProvider), liveAfter);
        QTRY_VERIFY(first.isNull());
        // Only the one range request made by first appears; chapter 2's entry asks for none.
        QCOMPARE(app.ranges().requests, QStringList{"get 1 1 0"});
    }
};

QTEST_GUILESS_MAIN(TestFamilyWatch)
#include "tst_family_watch.moc"
