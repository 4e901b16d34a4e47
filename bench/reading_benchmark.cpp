// Measures the reading screens in the real window, against a bare Qt Quick window drawn by the
// same renderer in the same process:
//
//   QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build-release/bench/reading_benchmark
//
// Prints `floor_first_frame_ms` (a bare window from creation to its first frame), `floor_rss_mib`
// (resident memory then), `ui_first_card_ms` (from the end of the start-up pause, the UI built
// behind the splash during it, to chapter 1's first range card painted), `chapter_open_ms`
// (median over several chapters, from asking for "/chapter" to its first range card painted),
// `deep_place_ms` (median over three openings from other chapters: chapter 2 opened at a reader's
// own place, 2:255 in its 34th range, as the last reading place opens it, until that range's card
// is painted at the top),
// `chapter2_scroll_ms` (scrolling chapter 2 from its top to its end, all 40 ranges painted) and
// `chapter2_rss_mib` (resident memory then, the search prepared and cards far out of view
// released), `font_step_ms` (chapter 2 fully loaded, one step
// of the reading size until the next frame), `scroll_longest_frame_ms` (the longest frame while
// chapter 2 is scrolled from its top to its end by the mouse wheel), then
// `search_first_card_ms`, `search_arabic_first_card_ms` and `search_folded_first_card_ms` (from
// submitting 真主, then الرحمن, then الصلاة — found through the verses' simple spelling — to the
// count and the first matching range card painted) and `search_longest_frame_ms` (the longest
// gap between two frames of the window while those searches run, a new frame asked for after
// each one, so that a long gap is time the UI thread spent on something else), and
// `search_index_build_ms` (reading the simple texts and building the search texts table on a
// connection of its own, as the first search does on the database worker).

#include "app_providers.h"
#include "core/services/database_service.h"
#include "core/services/localization_service.h"
#include "core/services/storage_service.h"
#include "core/sql/sqlite_connection.h"
#include "features/enterpretations/data/models/range.h"
#include "features/enterpretations/data/search/search_index.h"
#include "features/enterpretations/data/search/simple_texts.h"
#include "features/settings/presentation/providers/font_size_provider.h"
#include "support/await_task.h"
#include "support/temporary_app.h"
#include "themes/app_fonts.h"
#include "window_frames.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace velarin;
using namespace velarin::testing;
using namespace velarin::bench;

namespace {

double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

// The longest gap between two frames of a window while recording, a new frame asked for as soon
// as one is shown. Recording starts counting at `start`, so work done right after it (building a
// page) falls into the first gap.
class FrameGapRecorder {
public:
    explicit FrameGapRecorder(QQuickWindow &window) : m_window(window) { m_clock.start(); }

    void start() {
        m_lastFrameNs = m_clock.nsecsElapsed();
        m_connection = QObject::connect(&m_window, &QQuickWindow::frameSwapped, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longestNs = std::max(m_longestNs, now - m_lastFrameNs);
            m_lastFrameNs = now;
            m_window.update();
        });
        m_window.update();
    }

    void stop() { QObject::disconnect(m_connection); }

    double longestMs() const { return double(m_longestNs) / 1e6; }

private:
    QQuickWindow &m_window;
    QElapsedTimer m_clock;
    QMetaObject::Connection m_connection;
    qint64 m_lastFrameNs = 0;
    qint64 m_longestNs = 0;
};

double bareWindowFirstFrameMs(QQmlEngine &engine) {
    QElapsedTimer clock;
    clock.start();
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nWindow { width: 1024; height: 768; visible: true\n"
                      "Rectangle { anchors.fill: parent; color: \"#EEF2F6\" } }",
                      QUrl());
    std::unique_ptr<QObject> created(component.create());
    auto *window = qobject_cast<QQuickWindow *>(created.get());
    if (!window)
        qFatal("the bare window did not load: %s", qPrintable(component.errorString()));
    waitUntilPainted(*window, [] { return true; });
    return millisecondsSince(clock);
}

// The chapter screen shown in the content area, and its range cards.
QQuickItem *currentScreen() {
    QObject *navigator = AppProviders::create(nullptr, nullptr)->navigation()->contentNavigator();
    if (!navigator)
        return nullptr;
    auto *page = navigator->property("currentItem").value<QQuickItem *>();
    return page ? page->property("child").value<QQuickItem *>() : nullptr;
}

int cardCount(QQuickItem *screen) {
    auto *cards = screen ? screen->findChild<QQuickItem *>(QStringLiteral("rangeCards")) : nullptr;
    return cards ? int(cards->childItems().size()) - 1 : 0; // the Repeater is a child too
}

bool showsSearchResults(const QString &query) {
    QQuickItem *screen = currentScreen();
    if (!screen || screen->property("query").toString() != query)
        return false;
    auto *count = screen->findChild<QQuickItem *>(QStringLiteral("searchResultCount"));
    return count && count->property("text").toString() != QStringLiteral("0") &&
           cardCount(screen) > 0;
}

// Runs the event loop for `milliseconds`.
void keepRunning(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        runEventLoopOnce();
}

// From submitting `query` to its count and first card painted; the frames go on being recorded
// a while longer, as the next matches arrive, before the search page is closed again.
double searchFirstCardMs(QQuickWindow &window, NavigationService &navigation,
                         FrameGapRecorder &frames, const QString &query) {
    QElapsedTimer clock;
    clock.start();
    frames.start();
    navigation.pushNamed(QStringLiteral("/search"), query);
    waitUntilPainted(window, [&query] { return showsSearchResults(query); });
    const double firstCard = millisecondsSince(clock);
    keepRunning(1500);
    frames.stop();
    navigation.goBack();
    keepRunning(1000);
    return firstCard;
}

bool showsChapter(int chapterNumber) {
    QQuickItem *screen = currentScreen();
    return screen && screen->property("chapterNumber").toInt() == chapterNumber &&
           cardCount(screen) > 0;
}

// The card at the top of the chapter screen holds `verse`, and the list shows it.
bool showsVerseAtTop(int chapterNumber, int verse) {
    QQuickItem *screen = currentScreen();
    if (!screen || screen->property("chapterNumber").toInt() != chapterNumber)
        return false;
    auto *list = screen->findChild<QQuickItem *>(QStringLiteral("chapterList"));
    if (!list || !list->isVisible() || list->opacity() < 1)
        return false;
    QVariant top;
    QMetaObject::invokeMethod(list, "cardAtTop", Q_RETURN_ARG(QVariant, top));
    auto *card = top.value<QQuickItem *>();
    if (!card)
        return false;
    const Range range = card->property("range").value<Range>();
    return range.fromVerseNumber <= verse && verse <= range.toVerseNumber;
}

// Turns the mouse wheel one notch down over the middle of `item`, as the window receives it.
void wheelDown(QQuickWindow &window, QQuickItem &item) {
    const QPointF at = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
    QWheelEvent wheel(at, window.mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Flickable takes notches apart by their times.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    wheel.setTimestamp(quint64(clock.elapsed()) + 1);
    QCoreApplication::sendEvent(&window, &wheel);
}

// A list view's content may start above or below 0.
double startOffset(const QQuickItem &list) {
    return list.property("originY").toDouble();
}

double endOffset(const QQuickItem &list) {
    return startOffset(list) +
           std::max(0.0, list.property("contentHeight").toDouble() - list.height());
}

// The longest frame while `list` is wheeled from its top to its end.
double wheelScrollLongestFrameMs(QQuickWindow &window, QQuickItem &list) {
    list.setProperty("contentY", startOffset(list));
    waitUntilPainted(window, [] { return true; });
    FrameGapRecorder frames(window);
    frames.start();
    for (int notch = 0; list.property("contentY").toDouble() < endOffset(list) - 1; ++notch) {
        if (notch > 5000)
            qFatal("the wheel stopped at %.0f of %.0f", list.property("contentY").toDouble(),
                   endOffset(list));
        wheelDown(window, list);
        keepRunning(16);
    }
    frames.stop();
    return frames.longestMs();
}

// From one step up of the reading size to the next frame, and back.
double fontStepMs(QQuickWindow &window) {
    FontSizeNotifier &fontSize = *AppProviders::create(nullptr, nullptr)->fontSize();
    const double before = fontSize.multiplier();
    QElapsedTimer clock;
    clock.start();
    fontSize.step(1);
    waitUntilPainted(window, [&] { return fontSize.multiplier() != before; });
    const double stepped = millisecondsSince(clock);
    fontSize.step(-1);
    waitUntilPainted(window, [&] { return fontSize.multiplier() == before; });
    return stepped;
}

// Reading the bundled simple texts and building the table on a fresh connection to `databasePath`.
double searchIndexBuildMs(ProviderContainer &container, const QString &databasePath) {
    const DatabaseService &db = container.read(databaseServiceProvider);
    SqliteConnection connection(databasePath, SqliteConnection::OpenMode::ReadOnly);
    QElapsedTimer clock;
    clock.start();
    const SimpleTexts texts =
        SimpleTexts::fromFile(QStringLiteral(":/assets/search/simple_text.tsv"));
    SearchIndex::build(connection, db.verses(), texts);
    return millisecondsSince(clock);
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerApplicationFonts();
    QGuiApplication::setFont(QFont(QStringLiteral("times_new_roman")));

    QQmlEngine floorEngine;
    const double floorFirstFrame = bareWindowFirstFrameMs(floorEngine);
    const double floorRss = residentMiB();

    TemporaryApp installation;
    installation.installBundledDatabase();
    AppProviders::setContainer(&installation.container());
    startServices(installation.container());

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Velarin/DesktopApp.qml")));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        qFatal("the application window did not load");
    window->show();
    waitUntilPainted(*window, [] { return true; });

    // As start-up does: the UI is built behind the splash once the services are ready, and shown
    // when the pause ends.
    AppProviders &providers = *AppProviders::create(&engine, &engine);
    providers.setServicesReady();
    waitUntilPainted(*window, [] { return showsChapter(1); });
    keepRunning(500);
    QElapsedTimer clock;
    clock.start();
    providers.setStarted();
    waitUntilPainted(*window, [] { return showsChapter(1); });
    const double firstCard = millisecondsSince(clock);
    // The search is prepared a moment after the start: what follows is measured with it in
    // memory, as in a reader's running application.
    keepRunning(3000);

    NavigationService &navigation = *AppProviders::create(&engine, &engine)->navigation();
    QList<double> openings;
    for (const int chapter : {3, 18, 36, 55, 67, 78, 112, 2}) {
        clock.restart();
        navigation.pushNamedAndRemoveAll(QStringLiteral("/chapter"), chapter);
        waitUntilPainted(*window, [chapter] { return showsChapter(chapter); });
        openings << millisecondsSince(clock);
    }

    // A reader's own place deep in chapter 2, opened from another chapter each time.
    QList<double> deepPlaces;
    for (const int from : {3, 18, 36}) {
        navigation.pushNamedAndRemoveAll(QStringLiteral("/chapter"), from);
        waitUntilPainted(*window, [from] { return showsChapter(from); });
        clock.restart();
        navigation.pushNamedAndRemoveAll(QStringLiteral("/chapter"),
                                         QVariantMap{{QStringLiteral("chapter"), 2},
                                                     {QStringLiteral("verse"), 255},
                                                     {QStringLiteral("place"), true}});
        waitUntilPainted(*window, [] { return showsVerseAtTop(2, 255); });
        deepPlaces << millisecondsSince(clock);
    }
    navigation.pushNamedAndRemoveAll(QStringLiteral("/chapter"), 2);
    waitUntilPainted(*window, [] { return showsChapter(2); });

    // Chapter 2 is on screen: scroll to the end again and again until its 40 ranges are in.
    constexpr int chapterTwoRanges = 40;
    QQuickItem *screen = currentScreen();
    auto *list = screen->findChild<QQuickItem *>(QStringLiteral("chapterList"));
    auto *arrows = screen->findChild<QQuickItem *>(QStringLiteral("chapterArrows"));
    clock.restart();
    waitUntilPainted(*window, [&] {
        const double end = list->property("contentHeight").toDouble() - list->height();
        list->setProperty("contentY", std::max(0.0, end));
        return cardCount(screen) == chapterTwoRanges && arrows->isVisible();
    });
    const double scrolled = millisecondsSince(clock);
    const double chapterTwoRss = residentMiB();
    const double fontStep = fontStepMs(*window);
    const double wheelLongestFrame = wheelScrollLongestFrameMs(*window, *list);

    FrameGapRecorder frames(*window);
    const double chineseSearch =
        searchFirstCardMs(*window, navigation, frames, QStringLiteral("真主"));
    const double arabicSearch =
        searchFirstCardMs(*window, navigation, frames, QStringLiteral("الرحمن"));
    const double foldedSearch =
        searchFirstCardMs(*window, navigation, frames, QStringLiteral("الصلاة"));
    const double indexBuild = searchIndexBuildMs(
        installation.container(), installation.documentPath(DatabaseService::databaseFileName()));

    std::printf("floor_first_frame_ms: %.1f ms\n", floorFirstFrame);
    std::printf("ui_first_card_ms: %.1f ms\n", firstCard);
    std::printf("chapter_open_ms: %.1f ms\n", median(openings));
    std::printf("deep_place_ms: %.1f ms\n", median(deepPlaces));
    std::printf("chapter2_scroll_ms: %.1f ms\n", scrolled);
    std::printf("chapter2_rss_mib: %.1f MiB\n", chapterTwoRss);
    std::printf("font_step_ms: %.1f ms\n", fontStep);
    std::printf("scroll_longest_frame_ms: %.1f ms\n", wheelLongestFrame);
    std::printf("floor_rss_mib: %.1f MiB\n", floorRss);
    std::printf("search_first_card_ms: %.1f ms\n", chineseSearch);
    std::printf("search_arabic_first_card_ms: %.1f ms\n", arabicSearch);
    std::printf("search_folded_first_card_ms: %.1f ms\n", foldedSearch);
    std::printf("search_longest_frame_ms: %.1f ms\n", frames.longestMs());
    std::printf("search_index_build_ms: %.1f ms\n", indexBuild);
    return 0;
}
