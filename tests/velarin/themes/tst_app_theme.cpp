/*
 * Checks AppTheme against fixed expectations: type sizes and control metrics picked from the size
 * given to setScreenSize, the signals raised as that size moves, each colour role of the default
 * light scheme, and the switch to the dark scheme. Every test builds its own parentless theme, so
 * no state carries between rows. QSignalSpy counts screenSizeChanged, changed and paletteChanged.
 * The theme starts at 1024 by 768, which the resize walk depends on.
 */
#include "themes/app_theme.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

using namespace velarin;

class TestAppTheme : public QObject {
    Q_OBJECT
private slots:
    void textSizesFollowTheWindowWidth_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("titleLarge");
        QTest::addColumn<double>("titleMedium");
        QTest::addColumn<double>("bodyMedium");
        QTest::addColumn<int>("bodyMediumPixels");
        // At 1024 each size is 0.95 of its 2000-wide value (14 × 0.95 = 13.3), at 1600 it is 0.98
        // (14 × 0.98 = 13.72). Pixel sizes round to nearest: 13.3 gives 13 and 13.72 gives 14.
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
        AppTheme theme(nullptr);
        theme.setScreenSize(QSizeF(width, 768));
        QCOMPARE(theme.titleLarge().size, titleLarge);
        QCOMPARE(theme.titleMedium().size, titleMedium);
        QCOMPARE(theme.bodyMedium().size, bodyMedium);
        QCOMPARE(theme.bodyMedium().pixelSize(), bodyMediumPixels);
        // Line heights and the icon do not scale: body text keeps 1.4, titles keep 0 and the icon
        // stays 23 at every width.
        QCOMPARE(theme.bodyMedium().lineHeight, 1.4);
        QCOMPARE(theme.titleLarge().lineHeight, 0.0);
        QCOMPARE(theme.iconSize(), 23.0);
    }

    void scaledSizesAreWholePixels() {
        AppTheme theme(nullptr); // 1024 wide: headlineLarge is 19
        // 19 × 1.4 = 26.6 rounds to 27 and 19 × 0.7 = 13.3 rounds to 13.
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
        // 400 wide shrinks the bar and buttons to 50 and the input padding to 8; 800 and 1024
        // share the larger sizes and differ only in app bar action spacing, 8 against 1.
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
        AppTheme theme(nullptr);
        theme.setScreenSize(QSizeF(width, 768));
        QCOMPARE(theme.toolbarHeight(), toolbar);
        QCOMPARE(theme.buttonMinHeight(), button);
        QCOMPARE(theme.inputVerticalPadding(), inputVertical);
        QCOMPARE(theme.appBarActionSpacing(), actionSpacing);
    }

    // A resize pixel by pixel from the starting size: the metrics change only at their steps.
    void notifiesTheMetricsOnlyAtTheirSteps_data() {
        // From 1024 × 768, widths 950 to 1599 change no metric, crossing 1600 and 2000 changes one
        // each, height matters only below 600, and each width from 949 to 900 changes one.
        QTest::addColumn<QSizeF>("to");
        QTest::addColumn<int>("metricChanges");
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
        AppTheme theme(nullptr);
        QSignalSpy sizes(&theme, &AppTheme::screenSizeChanged);
        QSignalSpy metrics(&theme, &AppTheme::changed);
        // Setting the size the theme already has must stay silent, which also pins the walk's
        // starting point.
        theme.setScreenSize(QSizeF(1024, 768));
        QCOMPARE(sizes.count(), 0);

        QSizeF size(1024, 768);
        int steps = 0;
        while (size != to) {
            // Both axes move one pixel toward the target per step, so a diagonal walk moves both
            // until one arrives.
            size.rwidth() += to.width() > size.width() ? 1 : to.width() < size.width() ? -1 : 0;
            size.rheight() += to.height() > size.height()   ? 1
                              : to.height() < size.height() ? -1
                                                            : 0;
            theme.setScreenSize(size);
            ++steps;
        }
        // Each step set a new size, so screenSizeChanged fires once per step, while changed fires
        // only when a derived metric moves.
        QCOMPARE(sizes.count(), steps);
        QCOMPARE(metrics.count(), metricChanges);
    }

    // The light scheme is the one the application has always drawn: each role keeps the colour
    // the views used to name themselves.
    void lightRolesKeepTheirColours_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QColor>("expected");
        // These 38 rows match the count the property scan below expects; a new colour role needs a
        // row here and that count raised.
        const QList<std::pair<const char *, QColor>> roles{
            {"pageBackground", QColor(0xEE, 0xF2, 0xF6)},
            {"barColor", QColor(0x80, 0x00, 0x00)},
            {"drawerColor", QColor(0x3F, 0x50, 0x60)},
            {"surface", QColor("white")},
            {"arabicBox", QColor("#FBF5E6")},
            {"dialogHeader", QColor("#EBEBEB")},
            {"previewBox", QColor("#FAFAFA")},
            {"sizeBox", QColor("#EEEEEE")},
            {"sheetAccent", QColor("#800000")},
            {"noticeBox", QColor::fromRgbF(0.5, 0, 0, 0.1)},
            {"toast", QColor("#DD000000")},
            {"scrim", QColor("black")},
            {"modalDim", QColor("#99303030")},
            {"divider", QColor("#E0E0E0")},
            {"sectionBorder", QColor("#DADDE3")},
            {"sizeBoxBorder", QColor("#BDBDBD")},
            {"recitationHighlight", QColor("#FFFF00")},
            {"selectedVerse", QColor("#D6E6F7")},
            {"searchMark", QColor("#FFD59E")},
            {"accent", QColor(0xE4, 0x94, 0x23)},
            {"textColor", QColor(0x70, 0x72, 0x89)},
            {"readingTextColor", QColor(0, 0, 0, 0xDE)},
            {"iconColor", QColor("black")},
            {"strongText", QColor("black")},
            {"onBar", QColor("white")},
            {"onBarMuted", QColor::fromRgbF(1, 1, 1, 0.7)},
            {"onDrawerMuted", QColor::fromRgbF(1, 1, 1, 0.8)},
            {"drawerArrow", QColor::fromRgbF(0, 0, 0, 0.54)},
            {"onAccent", QColor("white")},
            {"selectedChapter", QColor(0, 0, 0, 0xDE)},
            {"sheetHeading", QColor("#800000")},
            {"sizeBoxText", QColor("#757575")},
            {"noticeText", QColor("#800000")},
            {"onToast", QColor("white")},
            {"focusedField", QColor("#1E88E5")},
            {"fieldLine", QColor::fromRgbF(0, 0, 0, 0.42)},
            {"link", QColor("#0000FF")},
            {"splashTitle", QColor("#800000")},
        };
        for (const auto &[role, colour] : roles)
            QTest::newRow(role) << QString::fromLatin1(role) << colour;
    }
    void lightRolesKeepTheirColours() {
        QFETCH(QString, role);
        QFETCH(QColor, expected);
        const AppTheme theme(nullptr);
        // Roles are read by name through the meta-object as a view binding would, so a renamed
        // property gives an invalid QColor and fails.
        QCOMPARE(theme.property(role.toLatin1()).value<QColor>(), expected);
    }

    void theMarksOfTheLightSchemeKeepTheirColours() {
        const MarkColors marks = AppTheme(nullptr).marks();
        // QColor::name gives lowercase #rrggbb without alpha, hence the lowercase literals.
        QCOMPARE(marks.recitation.name(), QStringLiteral("#ffff00"));
        QCOMPARE(marks.selection.name(), QStringLiteral("#d6e6f7"));
        QCOMPARE(marks.search.name(), QStringLiteral("#ffd59e"));
    }

    // Switching tells the views once, and every colour and mark then comes from the other
    // scheme; switching to the scheme in use tells nothing.
    void switchingSchemesChangesEveryRoleOnce() {
        AppTheme theme(nullptr);
        QSignalSpy changed(&theme, &AppTheme::paletteChanged);
        // The theme starts light, so this emits nothing; the repeated setDark(true) below adds no
        // signal either.
        theme.setDark(false);
        QCOMPARE(changed.count(), 0);
        theme.setDark(true);
        theme.setDark(true);
        QCOMPARE(changed.count(), 1);
        QVERIFY(theme.dark());
        QCOMPARE(theme.pageBackground(), Palette::dark().pageBackground);
        QCOMPARE(theme.readingTextColor(), Palette::dark().readingTextColor);
        QCOMPARE(theme.marks(), MarkColors::of(Palette::dark()));
        // The two schemes must give different marks, so the compare above cannot pass by
        // coincidence.
        QVERIFY(theme.marks() != MarkColors::of(Palette::light()));
        theme.setDark(false);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(theme.textColor(), Palette::light().textColor);
    }

    // Every colour property tells the views when the scheme switches, so bindings follow.
    void everyColourPropertyFollowsTheSwitch() {
        const QMetaObject &meta = AppTheme::staticMetaObject;
        const QMetaMethod switched = QMetaMethod::fromSignal(&AppTheme::paletteChanged);
        int colours = 0;
        // propertyOffset skips QObject's own properties; QVERIFY2 names any colour property not
        // notified by paletteChanged.
        for (int index = meta.propertyOffset(); index < meta.propertyCount(); ++index) {
            const QMetaProperty property = meta.property(index);
            if (property.metaType() != QMetaType::fromType<QColor>())
                continue;
            ++colours;
            QVERIFY2(property.notifySignal() == switched, property.name());
        }
        QCOMPARE(colours, 38);
    }
};

QTEST_APPLESS_MAIN(TestAppTheme)
#include "tst_app_theme.moc"
