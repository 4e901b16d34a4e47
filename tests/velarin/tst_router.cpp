/*
 * Checks AppRouter::route, which maps a route name and a QVariant argument to a Route holding the
 * screen, chapter number, range id, search query, verse, place flag and transition. Arguments come
 * as plain numbers, doubles from views, strings or maps with chapter, range, verse and place keys;
 * fields a route does not use stay 0 or empty. Each data slot pairs with its test slot by name, so
 * their order in the class does not matter.
 */
#include "router.h"

#include <QTest>

using namespace velarin;
using Screen = AppRouter::Screen;
using Transition = AppRouter::Transition;

class TestRouter : public QObject {
    Q_OBJECT
private slots:
    void mapsRoutesToScreens_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<int>("chapterNumber");
        QTest::addColumn<qint64>("rangeId");
        QTest::addColumn<QString>("query");
        QTest::addColumn<Transition>("transition");
        // Home opens chapter 1 with the platform transition and ignores any argument.
        QTest::newRow("home") << "/" << QVariant() << Screen::Chapter << 1 << qint64(0) << ""
                              << Transition::Platform;
        QTest::newRow("home ignores its argument") << "/" << QVariant(5) << Screen::Chapter << 1
                                                   << qint64(0) << "" << Transition::Platform;
        // A chapter opens with no transition, unlike every other screen.
        QTest::newRow("chapter") << "/chapter" << QVariant(qint64(2)) << Screen::Chapter << 2
                                 << qint64(0) << "" << Transition::None;
        // Views pass numbers as doubles; 114.0 must still give chapter 114.
        QTest::newRow("chapter, a number from a view")
            << "/chapter" << QVariant(114.0) << Screen::Chapter << 114 << qint64(0) << ""
            << Transition::None;
        QTest::newRow("range") << "/range" << QVariant(qint64(15)) << Screen::RangeNavigator << 0
                               << qint64(15) << "" << Transition::Platform;
        QTest::newRow("range, a number from a view")
            << "/range" << QVariant(2437.0) << Screen::RangeNavigator << 0 << qint64(2437) << ""
            << Transition::Platform;
        // The query is passed through untrimmed, so two spaces stay two spaces.
        QTest::newRow("search") << "/search" << QVariant("真主") << Screen::Search << 0 << qint64(0)
                                << "真主" << Transition::FullScreenDialog;
        QTest::newRow("search, two spaces") << "/search" << QVariant("  ") << Screen::Search << 0
                                            << qint64(0) << "  " << Transition::FullScreenDialog;
        QTest::newRow("notes") << "/notes" << QVariant() << Screen::Notes << 0 << qint64(0) << ""
                               << Transition::Platform;
        // Unknown names give NoRoute but keep the name, and matching is case-sensitive, so
        // "/Chapter" is unknown.
        QTest::newRow("unknown") << "/nowhere" << QVariant(3) << Screen::NoRoute << 0 << qint64(0)
                                 << "" << Transition::Platform;
        QTest::newRow("names are exact") << "/Chapter" << QVariant(3) << Screen::NoRoute << 0
                                         << qint64(0) << "" << Transition::Platform;
    }
    void mapsRoutesToScreens() {
        QFETCH(QString, name);
        QFETCH(QVariant, argument);
        QFETCH(Screen, screen);
        QFETCH(int, chapterNumber);
        QFETCH(qint64, rangeId);
        QFETCH(QString, query);
        QFETCH(Transition, transition);
        const Route route = AppRouter::route(name, argument);
        QCOMPARE(route.name, name);
        QCOMPARE(route.screen, screen);
        QCOMPARE(route.chapterNumber, chapterNumber);
        QCOMPARE(route.rangeId, rangeId);
        QCOMPARE(route.query, query);
        QCOMPARE(route.transition, transition);
    }

    void aChapterOpensAtAVerse_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<int>("chapterNumber");
        QTest::addColumn<int>("verse");
        // Builds the map form of a chapter argument, with chapter and verse keys.
        const auto place = [](QVariant chapter, QVariant verse) {
            return QVariant(QVariantMap{{"chapter", chapter}, {"verse", verse}});
        };
        QTest::newRow("chapter and verse") << "/chapter" << place(2, 21) << 2 << 21;
        QTest::newRow("numbers from a view") << "/chapter" << place(114.0, 3.0) << 114 << 3;
        // A map without a verse, or a bare number, opens the chapter at verse 0.
        QTest::newRow("no verse") << "/chapter" << QVariant(QVariantMap{{"chapter", 2}}) << 2 << 0;
        QTest::newRow("a chapter number alone") << "/chapter" << QVariant(2) << 2 << 0;
        // Home ignores even a map argument, staying on chapter 1 with verse 0.
        QTest::newRow("home has no verse") << "/" << place(2, 21) << 1 << 0;
    }

    // A place of the reader's own opens at its range at once; a verse alone is sought.
    void aReadersPlaceIsMarked_data() {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<bool>("atPlace");
        QTest::newRow("a verse") << QVariant(QVariantMap{{"chapter", 2}, {"verse", 255}}) << false;
        // atPlace needs both the place flag and a verse; the flag alone, as in the next row, is
        // not enough.
        QTest::newRow("a place") << QVariant(QVariantMap{
                                        {"chapter", 2}, {"verse", 255}, {"place", true}})
                                 << true;
        QTest::newRow("a place with no verse")
            << QVariant(QVariantMap{{"chapter", 2}, {"place", true}}) << false;
        QTest::newRow("a chapter number alone") << QVariant(2) << false;
    }
    void aReadersPlaceIsMarked() {
        QFETCH(QVariant, argument);
        QFETCH(bool, atPlace);
        QCOMPARE(AppRouter::route(QStringLiteral("/chapter"), argument).atPlace, atPlace);
    }
    void aChapterOpensAtAVerse() {
        QFETCH(QString, name);
        QFETCH(QVariant, argument);
        QFETCH(int, chapterNumber);
        QFETCH(int, verse);
        const Route route = AppRouter::route(name, argument);
        QCOMPARE(route.screen, Screen::Chapter);
        QCOMPARE(route.chapterNumber, chapterNumber);
        QCOMPARE(route.verse, verse);
    }

    void aRangeOpensWithAVerseChosen_data() {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<qint64>("rangeId");
        QTest::addColumn<int>("verse");
        // The map form carries a range id and a verse to choose; a bare id leaves the verse at 0.
        QTest::newRow("range and verse")
            << QVariant(QVariantMap{{"range", 40}, {"verse", 255}}) << qint64(40) << 255;
        QTest::newRow("numbers from a view")
            << QVariant(QVariantMap{{"range", 40.0}, {"verse", 3.0}}) << qint64(40) << 3;
        QTest::newRow("a range id alone") << QVariant(qint64(40)) << qint64(40) << 0;
    }
    void aRangeOpensWithAVerseChosen() {
        QFETCH(QVariant, argument);
        QFETCH(qint64, rangeId);
        QFETCH(int, verse);
        const Route route = AppRouter::route(QStringLiteral("/range"), argument);
        QCOMPARE(route.screen, Screen::RangeNavigator);
        QCOMPARE(route.rangeId, rangeId);
        QCOMPARE(route.verse, verse);
    }
};

// Routing is pure, so no application object is needed.
QTEST_APPLESS_MAIN(TestRouter)
#include "tst_router.moc"
