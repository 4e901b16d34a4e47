#include "core/presentation/widgets/scroll_steps.h"

#include <QTest>

using namespace velarin;

// A view 500 high over 2000 of content starting at 0, unless a row says otherwise.
class TestScrollSteps : public QObject {
    Q_OBJECT

private slots:
    void endOffsetKeepsTheViewFull_data() {
        QTest::addColumn<double>("origin");
        QTest::addColumn<double>("contentHeight");
        QTest::addColumn<double>("expected");
        QTest::newRow("long content") << 0.0 << 2000.0 << 1500.0;
        QTest::newRow("content shorter than the view") << 0.0 << 300.0 << 0.0;
        QTest::newRow("moved origin") << -120.0 << 2000.0 << 1380.0;
    }

    void endOffsetKeepsTheViewFull() {
        QFETCH(double, origin);
        QFETCH(double, contentHeight);
        QFETCH(double, expected);
        QCOMPARE(ScrollSteps::endOffset(origin, contentHeight, 500), expected);
    }

    void pageStepsKeepAnOverlapAndStopAtTheEnds_data() {
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("contentHeight");
        QTest::addColumn<double>("viewHeight");
        QTest::addColumn<double>("expected");
        QTest::newRow("down") << 0.0 << 1 << 2000.0 << 500.0 << 460.0;
        QTest::newRow("up") << 1000.0 << -1 << 2000.0 << 500.0 << 540.0;
        QTest::newRow("up past the start") << 100.0 << -1 << 2000.0 << 500.0 << 0.0;
        QTest::newRow("down past the end") << 1300.0 << 1 << 2000.0 << 500.0 << 1500.0;
        QTest::newRow("nothing to scroll") << 0.0 << 1 << 300.0 << 500.0 << 0.0;
        QTest::newRow("low view steps half of it") << 0.0 << 1 << 2000.0 << 60.0 << 30.0;
    }

    void pageStepsKeepAnOverlapAndStopAtTheEnds() {
        QFETCH(double, offset);
        QFETCH(int, direction);
        QFETCH(double, contentHeight);
        QFETCH(double, viewHeight);
        QFETCH(double, expected);
        QCOMPARE(ScrollSteps::pageOffset(offset, direction, 0, contentHeight, viewHeight),
                 expected);
    }

    void revealMovesOnlyAsFarAsNeeded_data() {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("expected");
        QTest::newRow("already in view") << 200.0 << 300.0 << 340.0 << 200.0;
        QTest::newRow("below the view") << 200.0 << 800.0 << 840.0 << 356.0;
        QTest::newRow("above the view") << 200.0 << 100.0 << 140.0 << 84.0;
        QTest::newRow("partly below") << 200.0 << 680.0 << 720.0 << 236.0;
        QTest::newRow("taller than the view shows its top") << 0.0 << 900.0 << 1600.0 << 884.0;
        QTest::newRow("first control stops at the start") << 300.0 << 5.0 << 45.0 << 0.0;
        QTest::newRow("last control stops at the end") << 0.0 << 1960.0 << 1995.0 << 1500.0;
    }

    void revealMovesOnlyAsFarAsNeeded() {
        QFETCH(double, offset);
        QFETCH(double, top);
        QFETCH(double, bottom);
        QFETCH(double, expected);
        QCOMPARE(ScrollSteps::revealOffset(offset, top, bottom, 0, 2000, 500), expected);
    }
};

QTEST_APPLESS_MAIN(TestScrollSteps)
#include "tst_scroll_steps.moc"
