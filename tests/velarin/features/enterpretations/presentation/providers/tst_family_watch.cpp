#include "app_providers.h"
#include "features/enterpretations/presentation/providers/family_watch.h"
#include "support/recorded_app.h"

#include <QPointer>
#include <QTest>

using namespace velarin;
using namespace velarin::testing;

class TestFamilyWatch : public QObject {
    Q_OBJECT

private slots:
    // A view may change its watch's key from a handler of the state its holder announces: the
    // holder it lets go of is still running its own emit.
    void aWatchMayMoveWhileItsHolderAnnounces_data() {
        QTest::addColumn<qint64>("nextChapter");
        QTest::addColumn<std::size_t>("liveAfter");
        QTest::newRow("to another chapter") << qint64(2) << std::size_t(1);
        QTest::newRow("to none") << qint64(0) << std::size_t(0);
    }
    void aWatchMayMoveWhileItsHolderAnnounces() {
        QFETCH(qint64, nextChapter);
        QFETCH(std::size_t, liveAfter);
        RecordedApp app(Content::Fixture);
        AppProviders::setContainer(&app.container());
        ChapterWatch watch;
        watch.setChapterNumber(1);
        const QPointer<ChapterProvider> first = watch.holder();
        connect(
            first, &ChapterProvider::stateChanged, &watch,
            [&watch, nextChapter] { watch.setChapterNumber(double(nextChapter)); },
            Qt::SingleShotConnection);

        first->requestNextRange();
        QVERIFY(first);
        QVERIFY(watch.holder() != first);
        QCOMPARE(watch.chapterNumber(), double(nextChapter));
        QCOMPARE(app.container().liveEntries(chapterProvider), liveAfter);
        QTRY_VERIFY(first.isNull());
        QCOMPARE(app.ranges().requests, QStringList{"get 1 1 0"});
    }
};

QTEST_GUILESS_MAIN(TestFamilyWatch)
#include "tst_family_watch.moc"
