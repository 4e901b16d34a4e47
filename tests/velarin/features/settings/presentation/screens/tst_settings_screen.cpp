/*
 * Checks SettingsScreen's static helpers for the font-size slider: mapping a multiplier to one of
 * five positions and to its label, which size boxes are highlighted, and how a vertical drag moves
 * a fraction within its limits.
 */
#include "features/settings/presentation/screens/settings_screen.h"

#include <QTest>

using namespace velarin;

class TestSettingsScreen : public QObject {
    Q_OBJECT

private slots:
    void sliderPosition_data() {
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("label");
        QTest::newRow("0.7") << 0.7 << 0 << "-3x";
        QTest::newRow("0.8") << 0.8 << 1 << "-2x";
        QTest::newRow("1.0, the default") << 1.0 << 2 << "1x";
        QTest::newRow("1.2") << 1.2 << 3 << "+2x";
        QTest::newRow("1.4") << 1.4 << 4 << "+3x";
        // Any multiplier that is not exactly a stop, whether 1.1, 1.0000001 or 0, lands on
        // position 3 with the label +2x.
        QTest::newRow("1.1, none of them: +2x") << 1.1 << 3 << "+2x";
        QTest::newRow("close to 1.0 is not 1.0") << 1.0000001 << 3 << "+2x";
        QTest::newRow("0") << 0.0 << 3 << "+2x";
    }

    void sliderPosition() {
        QFETCH(double, multiplier);
        QFETCH(int, position);
        QFETCH(QString, label);
        QCOMPARE(SettingsScreen::sliderPosition(multiplier), position);
        QCOMPARE(SettingsScreen::stopLabel(SettingsScreen::sliderPosition(multiplier)), label);
    }

    void highlightedBoxes_data() {
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<QList<bool>>("highlighted");
        QTest::newRow("1.0") << 1.0 << QList<bool>{false, false, true, false, false};
        QTest::newRow("0.7") << 0.7 << QList<bool>{true, false, false, false, false};
        QTest::newRow("1.4") << 1.4 << QList<bool>{false, false, false, false, true};
        // Highlighting needs an exact match, so 1.1 highlights no box even though the slider
        // stands at position 3.
        QTest::newRow("1.1 highlights none, though the slider stands at +2x")
            << 1.1 << QList<bool>{false, false, false, false, false};
    }

    void highlightedBoxes() {
        QFETCH(double, multiplier);
        QFETCH(QList<bool>, highlighted);
        QList<bool> actual;
        // Runs from 0 to lastPosition inclusive, which gives the five positions the expected lists
        // hold.
        for (int position = 0; position <= SettingsScreen::lastPosition(); ++position)
            actual << SettingsScreen::isHighlighted(position, multiplier);
        QCOMPARE(actual, highlighted);
    }

    void positionsOutsideTheSlider() {
        // Positions outside 0 to 4 are never highlighted and have an empty label.
        QVERIFY(!SettingsScreen::isHighlighted(-1, 0.7));
        QVERIFY(!SettingsScreen::isHighlighted(5, 1.4));
        QCOMPARE(SettingsScreen::stopLabel(-1), QString());
        QCOMPARE(SettingsScreen::stopLabel(5), QString());
    }

    void draggedFraction_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("dragY");
        QTest::addColumn<double>("expected");
        QTest::newRow("not moved") << 0.75 << 0.0 << 0.75;
        // Over a height of 800, the fraction moves opposite to the drag by dragY/800: -80 gives
        // 0.75 + 0.1 = 0.85, and 160 gives 0.75 - 0.2 = 0.55.
        QTest::newRow("up by a tenth") << 0.75 << -80.0 << 0.85;
        QTest::newRow("down by a fifth") << 0.75 << 160.0 << 0.55;
        // Results are clamped to the range 0.5 to 0.9.
        QTest::newRow("far up stops at 0.9") << 0.75 << -800.0 << 0.9;
        QTest::newRow("far down stops at 0.5") << 0.75 << 800.0 << 0.5;
    }

    void draggedFraction() {
        QFETCH(double, start);
        QFETCH(double, dragY);
        QFETCH(double, expected);
        QCOMPARE(SettingsScreen::draggedFraction(start, dragY, 800), expected);
    }
};

QTEST_MAIN(TestSettingsScreen)
#include "tst_settings_screen.moc"
