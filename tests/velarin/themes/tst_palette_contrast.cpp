#include "themes/contrast.h"
#include "themes/palette.h"

#include <QSet>
#include <QTest>

using namespace velarin;

// Every text and icon colour of both schemes against what it is drawn on. The light scheme keeps
// the colours the application always had; the pairs of it that fall short are known and listed
// here, so that a new one is caught.
class TestPaletteContrast : public QObject {
    Q_OBJECT

    static QSet<QString> lightPairsBelowMinimum() {
        return {
            "text on the page",                 // 4.19
            "translation search mark",          // 3.42
            "accent icon on a card",            // 2.45
            "accent icon on the page",          // 2.18
            "accent title on the about header", // 2.06
            "drawer section arrow",             // 1.87
            "icon on an accent button",         // 2.45
            "unchosen size",                    // 3.97
            "field being typed into",           // 3.68
        };
    }

    static void addPairRows() {
        QTest::addColumn<int>("pair");
        for (qsizetype index = 0; index < ColorPair::all().size(); ++index)
            QTest::newRow(ColorPair::all()[index].name) << int(index);
    }

private slots:
    void ratiosFollowTheDefinition_data() {
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("expected");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("same colour") << QColor(0x70, 0x72, 0x89) << QColor(0x70, 0x72, 0x89) << 1.0;
        QTest::newRow("grey on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("maroon under white") << QColor(Qt::white) << QColor(0x80, 0, 0) << 10.95;
        // Half-transparent black over white shows as a mid grey, not as black.
        QTest::newRow("translucent text") << QColor(0, 0, 0, 128) << QColor(Qt::white) << 4.0;
        QTest::newRow("fully transparent") << QColor(0, 0, 0, 0) << QColor(Qt::white) << 1.0;
    }
    void ratiosFollowTheDefinition() {
        QFETCH(QColor, foreground);
        QFETCH(QColor, background);
        QFETCH(double, expected);
        QVERIFY2(qAbs(Contrast::ratio(foreground, background) - expected) < 0.01,
                 qPrintable(QString::number(Contrast::ratio(foreground, background))));
    }

    void darkPairsReachTheMinimum_data() { addPairRows(); }
    void darkPairsReachTheMinimum() {
        QFETCH(int, pair);
        const ColorPair &checked = ColorPair::all()[pair];
        const double ratio = checked.contrastIn(Palette::dark());
        QVERIFY2(ratio >= checked.minimum(),
                 qPrintable(QStringLiteral("%1:1, needs %2:1").arg(ratio).arg(checked.minimum())));
    }

    void lightPairsReachTheMinimumOrAreKnown_data() { addPairRows(); }
    void lightPairsReachTheMinimumOrAreKnown() {
        QFETCH(int, pair);
        const ColorPair &checked = ColorPair::all()[pair];
        const double ratio = checked.contrastIn(Palette::light());
        const bool known = lightPairsBelowMinimum().contains(QString::fromLatin1(checked.name));
        // A known pair that now passes must leave the list, which stays exact.
        QCOMPARE(ratio < checked.minimum(), known);
    }

    void everyKnownLightPairIsDrawn() {
        QSet<QString> names;
        for (const ColorPair &pair : ColorPair::all())
            names.insert(QString::fromLatin1(pair.name));
        for (const QString &known : lightPairsBelowMinimum())
            QVERIFY2(names.contains(known), qPrintable(known));
    }

    // What shows through a translucent background counts: the toast's text on its dark glass
    // over the page, not on the glass alone.
    void aTranslucentBackgroundIsSeenOverWhatIsBeneath() {
        const ColorPair *toast = nullptr;
        for (const ColorPair &pair : ColorPair::all())
            if (QLatin1String(pair.name) == QLatin1String("toast"))
                toast = &pair;
        QVERIFY(toast);
        // White on black would be 21:1; through the glass the page lightens it.
        QVERIFY2(qAbs(toast->contrastIn(Palette::light()) - 16.26) < 0.05,
                 qPrintable(QString::number(toast->contrastIn(Palette::light()))));
    }
};

QTEST_APPLESS_MAIN(TestPaletteContrast)
#include "tst_palette_contrast.moc"
