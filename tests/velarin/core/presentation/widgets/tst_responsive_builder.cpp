/*
 * Checks ScreenConfig's width-based device classification, scale factors and bar height. The rows
 * sit on either side of each threshold, so a boundary moved by one unit breaks a row. No
 * application object is created, since every call is a pure calculation on a size.
 */
#include "core/presentation/widgets/responsive_builder.h"

#include <QTest>

#include <limits>

using namespace velarin;

class TestResponsiveBuilder : public QObject {
    Q_OBJECT
private slots:
    void classifiesTheWidth_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<DeviceType>("expected");
        // Widths below 600 are Mobile, 600 up to below 950 Tablet, and 950 or more Desktop; a NaN
        // width fails every comparison and falls back to Mobile.
        QTest::newRow("599.9") << 599.9 << DeviceType::Mobile;
        QTest::newRow("600") << 600.0 << DeviceType::Tablet;
        QTest::newRow("949.9") << 949.9 << DeviceType::Tablet;
        QTest::newRow("950") << 950.0 << DeviceType::Desktop;
        QTest::newRow("1024") << 1024.0 << DeviceType::Desktop;
        QTest::newRow("not a number")
            << std::numeric_limits<double>::quiet_NaN() << DeviceType::Mobile;
    }
    void classifiesTheWidth() {
        QFETCH(double, width);
        QFETCH(DeviceType, expected);
        QCOMPARE(ScreenConfig::getDeviceType(width), expected);
        // The static function and an instance built from a size must agree; the height is fixed at
        // 768 so only the width varies.
        QCOMPARE(ScreenConfig(QSizeF(width, 768)).deviceType(), expected);
    }

    void scalesTextAndIconsByWidth_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("font");
        QTest::addColumn<double>("icon");
        // Mobile and tablet expectations are the width times a factor over 1000: 299 × 2.6 / 1000
        // = 0.7774, 300 × 2.5 / 1000 = 0.75, tablet 949 × 1.6 / 1000 = 1.5184. Desktop fonts step
        // from 0.95 to 0.98 at 1600 and to 1.0 at 2000, while icons stay at 1.0.
        QTest::newRow("mobile 299, the 2.6 branch") << 299.0 << 0.7774 << 0.7774;
        QTest::newRow("mobile 300, the 2.5 branch") << 300.0 << 0.75 << 0.75;
        QTest::newRow("tablet 600") << 600.0 << 0.96 << 0.96;
        QTest::newRow("tablet 949") << 949.0 << 1.5184 << 1.5184;
        QTest::newRow("desktop 1024") << 1024.0 << 0.95 << 1.0;
        QTest::newRow("desktop 1599") << 1599.0 << 0.95 << 1.0;
        QTest::newRow("desktop 1600") << 1600.0 << 0.98 << 1.0;
        QTest::newRow("desktop 1999") << 1999.0 << 0.98 << 1.0;
        QTest::newRow("desktop 2000") << 2000.0 << 1.0 << 1.0;
        QTest::newRow("desktop 3840") << 3840.0 << 1.0 << 1.0;
    }
    void scalesTextAndIconsByWidth() {
        QFETCH(double, width);
        QFETCH(double, font);
        QFETCH(double, icon);
        const ScreenConfig config(QSizeF(width, 900));
        // These products are not exact in binary, so values are compared within 1e-9, and the
        // failure message prints all 17 significant digits.
        QVERIFY2(qAbs(config.fontScaleFactor() - font) < 1e-9,
                 qPrintable(QString::number(config.fontScaleFactor(), 'g', 17)));
        QVERIFY(qAbs(config.iconScaleFactor() - icon) < 1e-9);
    }

    void barHeightFollowsTheShorterSide_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("height");
        // The height is 70 when the shorter side is below 600 and 56 otherwise, whichever side is
        // the shorter one.
        QTest::newRow("599 high") << QSizeF(1024, 599) << 70.0;
        QTest::newRow("600 high") << QSizeF(1024, 600) << 56.0;
        QTest::newRow("599 wide") << QSizeF(599, 900) << 70.0;
        QTest::newRow("window") << QSizeF(1024, 768) << 56.0;
    }
    void barHeightFollowsTheShorterSide() {
        QFETCH(QSizeF, size);
        QFETCH(double, height);
        QCOMPARE(ScreenConfig(size).appBarHeight(), height);
    }
};

QTEST_APPLESS_MAIN(TestResponsiveBuilder)
#include "tst_responsive_builder.moc"
