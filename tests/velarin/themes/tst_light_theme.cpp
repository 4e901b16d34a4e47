/*
 * Runs the AppTheme size tests against a default-constructed LightTheme: type sizes per width,
 * whole-pixel scaling, control metrics per device class, and the signals raised during a
 * pixel-by-pixel resize. Each test makes its own theme, so rows share no state. The resize test
 * assumes the theme starts at 1024 by 768, since setting that size first must emit nothing.
 */
#include "themes/light_theme.h"

#include <QSignalSpy>
#include <QTest>

using namespace velarin;

class TestLightTheme : public QObject {
    Q_OBJECT
private slots:
    void textSizesFollowTheWindowWidth_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("titleLarge");
        QTest::addColumn<double>("titleMedium");
        QTest::addColumn<double>("bodyMedium");
        QTest::addColumn<int>("bodyMediumPixels");
        // Expected sizes are 0.95 of the 2000-wide values at 1024 and 0.98 at 1600; 13.72 rounds
        // to 14, so pixelSize rounds to nearest.
        QTest::newRow("1024") << 1024.0 << 15.2 << 14.25 << 13.3 << 13;
        QTest::newRow("1600") << 1600.0 << 15.68 << 14.7 << 13.72 << 14;
        QTest::newRow("2000") << 2000.0 << 16.0 << 15.0 << 14.0 << 14;
    }
    void textSizesFollowTheWindowWidth() {
        QFETCH(double, width);
        QFETCH(double, titleLarge);
        QFETCH(double, titleMedium);
        QFETCH(double, bodyMedium);
        QFETCH(int, bodyMediumPixels);
        LightTheme theme;
        theme.setScreenSize(QSizeF(width, 768));
        QCOMPARE(theme.titleLarge().size, titleLarge);
        QCOMPARE(theme.titleMedium().size, titleMedium);
        QCOMPARE(theme.bodyMedium().size, bodyMedium);
        QCOMPARE(theme.bodyMedium().pixelSize(), bodyMediumPixels);
        QCOMPARE(theme.bodyMedium().lineHeight, 1.4);
        QCOMPARE(theme.titleLarge().lineHeight, 0.0);
        QCOMPARE(theme.iconSize(), 23.0);
    }

    void scaledSizesAreWholePixels() {
        LightTheme theme; // 1024 wide: headlineLarge is 19
        // 19 × 1.4 = 26.6 gives 27 and 19 × 0.7 = 13.3 gives 13.
        QCOMPARE(theme.headlineLarge().scaled(1.4), 27);
        QCOMPARE(theme.headlineLarge().scaled(0.7), 13);
        QCOMPARE(theme.bodyLarge().scaled(1.0), 14);
    }

    void controlsAreSizedByDeviceType_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("toolbar");
        QTest::addColumn<double>("button");
        QTest::addColumn<double>("inputVertical");
        QTest::addColumn<double>("actionSpacing");
        // Only the action spacing tells the 800-wide tablet from the 1024-wide desktop.
        QTest::newRow("mobile") << 400.0 << 50.0 << 50.0 << 8.0 << 1.0;
        QTest::newRow("tablet") << 800.0 << 70.0 << 65.0 << 20.0 << 8.0;
        QTest::newRow("desktop") << 1024.0 << 70.0 << 65.0 << 20.0 << 1.0;
    }
    void controlsAreSizedByDeviceType() {
        QFETCH(double, width);
        QFETCH(double, toolbar);
        QFETCH(double, button);
        QFETCH(double, inputVertical);
        QFETCH(double, actionSpacing);
        LightTheme theme;
        theme.setScreenSize(QSizeF(width, 768));
        QCOMPARE(theme.toolbarHeight(), toolbar);
        QCOMPARE(theme.buttonMinHeight(), button);
        QCOMPARE(theme.inputVerticalPadding(), inputVertical);
        QCOMPARE(theme.appBarActionSpacing(), actionSpacing);
    }

    // A resize pixel by pixel from the starting size: the metrics change only at their steps.
    void notifiesTheMetricsOnlyAtTheirSteps_data() {
        QTest::addColumn<QSizeF>("to");
        QTest::addColumn<int>("metricChanges");
        // Widths 950 to 1599 keep every metric; 949 down to 900 changes one per width; a height
        // below 600 changes one; the 1600 and 2000 steps one each.
        QTest::newRow("wider within the desktop step") << QSizeF(1599, 768) << 0;
        QTest::newRow("taller") << QSizeF(1024, 1400) << 0;
        QTest::newRow("past the 1600 and 2000 text steps") << QSizeF(2100, 768) << 2;
        QTest::newRow("the narrowest desktop") << QSizeF(950, 768) << 0;
        // A tablet's scales follow its width: each of its 50 widths counts.
        QTest::newRow("into the tablet widths") << QSizeF(900, 768) << 50;
        QTest::newRow("shorter than 600: a taller bar") << QSizeF(1024, 560) << 1;
    }

    void notifiesTheMetricsOnlyAtTheirSteps() {
        QFETCH(QSizeF, to);
        QFETCH(int, metricChanges);
        LightTheme theme;
        QSignalSpy sizes(&theme, &LightTheme::screenSizeChanged);
        QSignalSpy metrics(&theme, &LightTheme::changed);
        theme.setScreenSize(QSizeF(1024, 768));
        QCOMPARE(sizes.count(), 0);

        QSizeF size(1024, 768);
        int steps = 0;
        while (size != to) {
            // Each axis moves one pixel toward the target per step until it arrives.
            size.rwidth() += to.width() > size.width() ? 1 : to.width() < size.width() ? -1 : 0;
            size.rheight() += to.height() > size.height()   ? 1
                              : to.height() < size.height() ? -1
                                                            : 0;
            theme.setScreenSize(size);
            ++steps;
        }
        // Every step is a new size, so one screenSizeChanged per step.
        QCOMPARE(sizes.count(), steps);
        QCOMPARE(metrics.count(), metricChanges);
    }
};

// No application object is needed, as the signals are emitted directly.
QTEST_APPLESS_MAIN(TestLightTheme)
#include "tst_light_theme.moc"
