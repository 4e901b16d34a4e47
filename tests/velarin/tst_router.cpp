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
        QTest::newRow("home") << "/" << QVariant() << Screen::Chapter << 1 << qint64(0) << ""
                              << Transition::Platform;
        QTest::newRow("home ignores its argument") << "/" << QVariant(5) << Screen::Chapter << 1
                                                   << qint64(0) << "" << Transition::Platform;
        QTest::newRow("chapter") << "/chapter" << QVariant(qint64(2)) << Screen::Chapter << 2
                                 << qint64(0) << "" << Transition::None;
        QTest::newRow("chapter, a number from a view")
            << "/chapter" << QVariant(114.0) << Screen::Chapter << 114 << qint64(0) << ""
            << Transition::None;
        QTest::newRow("range") << "/range" << QVariant(qint64(15)) << Screen::RangeNavigator << 0
                               << qint64(15) << "" << Transition::Platform;
        QTest::newRow("range, a number from a view")
            << "/range" << QVariant(2437.0) << Screen::RangeNavigator << 0 << qint64(2437) << ""
            << Transition::Platform;
        QTest::newRow("search") << "/search" << QVariant("真主") << Screen::Search << 0 << qint64(0)
                                << "真主" << Transition::FullScreenDialog;
        QTest::newRow("search, two spaces") << "/search" << QVariant("  ") << Screen::Search << 0
                                            << qint64(0) << "  " << Transition::FullScreenDialog;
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
};

QTEST_APPLESS_MAIN(TestRouter)
#include "tst_router.moc"
