/*
 * Checks the pure offset arithmetic behind page and keyboard scrolling: where scrolling ends, how
 * far a page step goes, how little a reveal moves, and how a reading place survives a new layout.
 * Offsets are content positions of the view's top edge, clamped between the content origin and the
 * end offset. placeAt turns an offset into a fractional row index, and offsetOfPlace turns that
 * index back into an offset in another layout, so the two work as a pair across a relayout.
 */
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
        // The end is origin plus content height minus the 500 view: 2000 − 500 = 1500, and −120 +
        // 2000 − 500 = 1380. Content shorter than the view gives a negative value, which is
        // clamped to the origin.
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
        // A page in a 500 view moves 460, keeping 40 of the old view visible: 0 becomes 460 and
        // 1000 becomes 540. Steps past the ends clamp, so 100 − 460 gives 0 and 1300 + 460 gives
        // 1500.
        QTest::newRow("down") << 0.0 << 1 << 2000.0 << 500.0 << 460.0;
        QTest::newRow("up") << 1000.0 << -1 << 2000.0 << 500.0 << 540.0;
        QTest::newRow("up past the start") << 100.0 << -1 << 2000.0 << 500.0 << 0.0;
        QTest::newRow("down past the end") << 1300.0 << 1 << 2000.0 << 500.0 << 1500.0;
        QTest::newRow("nothing to scroll") << 0.0 << 1 << 300.0 << 500.0 << 0.0;
        // After the 40 overlap a 60 view would step only 20, so the expected step is 30, half the
        // view.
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
        // The expected values keep a gap of 16 around the control: a control ending at 840 gives
        // 840 + 16 − 500 = 356, and one starting at 100 gives 100 − 16 = 84.
        QTest::newRow("already in view") << 200.0 << 300.0 << 340.0 << 200.0;
        QTest::newRow("below the view") << 200.0 << 800.0 << 840.0 << 356.0;
        QTest::newRow("above the view") << 200.0 << 100.0 << 140.0 << 84.0;
        QTest::newRow("partly below") << 200.0 << 680.0 << 720.0 << 236.0;
        // A control taller than the view is placed with its top 16 below the view's top, 900 − 16
        // = 884, rather than with its bottom in view.
        QTest::newRow("taller than the view shows its top") << 0.0 << 900.0 << 1600.0 << 884.0;
        // 5 − 16 would give −11, and 1995 + 16 − 500 would give 1511, so both clamp, to 0 and to
        // 1500.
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

    // Rows from 0, 20, 420 and 1020, ending at 1300: a margin, then rows of 400, 600 and 280.
    void aPlaceIsARowAndTheWayIntoIt_data() {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("place");
        QTest::newRow("the start") << 0.0 << 0.0;
        // A place is the row index plus the fraction of that row already passed: 570 is 150 into
        // the 600 row that starts at 420, giving 2.25, and 1160 is 140 into the last row of 280,
        // giving 3.5.
        QTest::newRow("within the margin") << 10.0 << 0.5;
        QTest::newRow("a row's top") << 420.0 << 2.0;
        QTest::newRow("a quarter into a row") << 570.0 << 2.25;
        QTest::newRow("into the last row") << 1160.0 << 3.5;
        // Offsets past the end give the row count, 4, and offsets above the start give 0.
        QTest::newRow("past the end") << 1400.0 << 4.0;
        QTest::newRow("above the start") << -30.0 << 0.0;
    }
    void aPlaceIsARowAndTheWayIntoIt() {
        QFETCH(double, offset);
        QFETCH(double, place);
        QCOMPARE(ScrollSteps::placeAt(offset, {0, 20, 420, 1020}, 1300), place);
    }

    // The same rows laid out anew at twice the height: 0, 20, 820, 2020, ending at 2580.
    void aPlaceComesBackInTheNewLayout_data() {
        QTest::addColumn<double>("place");
        QTest::addColumn<double>("viewHeight");
        QTest::addColumn<double>("offset");
        QTest::newRow("the start") << 0.0 << 500.0 << 0.0;
        QTest::newRow("a row's top") << 2.0 << 500.0 << 820.0;
        // Place 2.25 is a quarter into the row from 820 to 2020: 820 + 0.25 × 1200 = 1120.
        QTest::newRow("a quarter into a row") << 2.25 << 500.0 << 1120.0;
        // Place 3.5 would be 2020 + 0.5 × 560 = 2300, but the view can scroll only to 2580 − 500 =
        // 2080.
        QTest::newRow("as far as the view can scroll") << 3.5 << 500.0 << 2080.0;
        QTest::newRow("a view taller than the content") << 2.0 << 3000.0 << 0.0;
        // Place 7 lies beyond the four rows, so it maps to the content end, 2580, which is clamped
        // to 2580 − 100 = 2480.
        QTest::newRow("a row that is gone: the last one's end") << 7.0 << 100.0 << 2480.0;
    }
    void aPlaceComesBackInTheNewLayout() {
        QFETCH(double, place);
        QFETCH(double, viewHeight);
        QFETCH(double, offset);
        QCOMPARE(ScrollSteps::offsetOfPlace(place, {0, 20, 820, 2020}, 2580, 0, 2580, viewHeight),
                 offset);
    }
};

QTEST_APPLESS_MAIN(TestScrollSteps)
#include "tst_scroll_steps.moc"
