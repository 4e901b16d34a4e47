/*
 * Remembers where the reader last was and brings them back there. The constructor reads the stored
 * place and the open-at-start choice; when the choice is off, it offers the place unless it is
 * chapter 1 verse 1, and any navigation withdraws the offer. Views report places through
 * noteChapterPlace or noteRangePage, and a single-shot timer, quit or destruction then writes the
 * place through saveNow. open goes to a chapter at the place's verse, or looks up the verse's
 * range and pushes the range page on top of its chapter.
 */
#include "reading_place_keeper.h"

#include "core/async/detached_task.h"
#include "core/errors/failure.h"
#include "core/providers/provider_container.h"
#include "core/services/navigation_service.h"
#include "core/services/storage_service.h"
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "features/enterpretations/presentation/constants/range_label.h"

#include <QCoreApplication>
#include <QDebug>
#include <QVariantMap>

namespace velarin {
namespace {
const QString placeKey = QStringLiteral("last_reading_place");
const QString openAtStartKey = QStringLiteral("open_last_place_at_start");

// The place every start shows anyway: no need to offer it.
bool isStartPage(const ReadingPlace &place) {
    return place.page == ReadingPlace::Page::Chapter && place.chapterNumber == 1 &&
           place.firstVerse == 1;
}

} // namespace

const ServiceProvider<ReadingPlaceKeeper> readingPlaceProvider{
    "readingPlaceProvider", [](ProviderContainer &container) {
        return std::make_unique<ReadingPlaceKeeper>(container.read(storageServiceProvider),
                                                    container.read(rangeRepositoryProvider),
                                                    container.read(navigationServiceProvider));
    }};

ReadingPlaceKeeper::ReadingPlaceKeeper(StorageService &storage, RangeRepository &ranges,
                                       NavigationService &navigation, int saveDelayMs,
                                       QObject *parent)
    : QObject(parent), m_storage(storage), m_ranges(ranges), m_navigation(navigation) {
    if (const auto text = m_storage.tryRead<QString>(placeKey))
        m_stored = ReadingPlace::fromText(*text);
    // Stored as an integer: any nonzero value means on, and a missing value counts as 0, which
    // means off.
    m_openAtStart = m_storage.tryRead<qint64>(openAtStartKey).value_or(0) != 0;
    // With open-at-start on, the place is not offered; openLastPlaceIfChosen opens it instead.
    if (m_stored && !m_openAtStart && !isStartPage(*m_stored))
        offer(*m_stored);

    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(saveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &ReadingPlaceKeeper::saveNow);
    connect(&m_navigation, &NavigationService::navigated, this, &ReadingPlaceKeeper::withdrawOffer);
    // Connected only when an application object exists, so the keeper can also be built without
    // one.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &ReadingPlaceKeeper::saveNow);
}

ReadingPlaceKeeper::~ReadingPlaceKeeper() {
    // Writes a place that was noted but is still waiting on the timer.
    saveNow();
}

QString ReadingPlaceKeeper::offerLabel() const {
    return m_offer ? rangeLabel(m_offer->chapterNumber, m_offer->firstVerse, m_offer->lastVerse)
                   : QString();
}

void ReadingPlaceKeeper::setOpenAtStart(bool open) {
    if (open == m_openAtStart)
        return;
    m_openAtStart = open;
    // Written as 1 or 0, the form the constructor reads back.
    startDetached(m_storage.write(openAtStartKey, qint64(open ? 1 : 0)),
                  QStringLiteral("Storing where to start"));
    emit openAtStartChanged();
}

void ReadingPlaceKeeper::noteChapterPlace(int chapterNumber, int firstVerse, int lastVerse) {
    note({ReadingPlace::Page::Chapter, chapterNumber, firstVerse, lastVerse});
}

void ReadingPlaceKeeper::noteRangePage(int chapterNumber, int firstVerse, int lastVerse) {
    note({ReadingPlace::Page::Range, chapterNumber, firstVerse, lastVerse});
}

void ReadingPlaceKeeper::note(const ReadingPlace &place) {
    // Compared with the last place noted, else the stored place, else a default ReadingPlace; so
    // noting the stored place again before anything else is noted starts no timer.
    if (place == m_noted.value_or(m_stored.value_or(ReadingPlace{})))
        return;
    m_noted = place;
    // Each new place restarts the timer, so a run of quick changes is saved once, after they stop.
    m_saveTimer.start();
}

void ReadingPlaceKeeper::saveNow() {
    m_saveTimer.stop();
    if (!m_noted)
        return;
    // m_noted is cleared as it becomes the stored place, so a second saveNow writes nothing until
    // another place is noted.
    m_stored = std::exchange(m_noted, std::nullopt);
    startDetached(m_storage.write(placeKey, m_stored->toText()),
                  QStringLiteral("Storing the reading place"));
    emit placeKept(*m_stored);
}

void ReadingPlaceKeeper::offer(const ReadingPlace &place) {
    m_offer = place;
    emit offerChanged();
}

void ReadingPlaceKeeper::takeOffer() {
    if (!m_offer)
        return;
    // Copied before withdrawOffer resets m_offer.
    const ReadingPlace place = *m_offer;
    withdrawOffer();
    startDetached(open(place), QStringLiteral("Opening the last reading place"));
}

void ReadingPlaceKeeper::openLastPlaceIfChosen() {
    if (m_openAtStart && m_stored && !isStartPage(*m_stored))
        startDetached(open(*m_stored), QStringLiteral("Opening the last reading place"));
}

void ReadingPlaceKeeper::withdrawOffer() {
    if (!m_offer)
        return;
    m_offer.reset();
    emit offerChanged();
}

QCoro::Task<> ReadingPlaceKeeper::open(ReadingPlace place) {
    // Opened at once at the place's range, not after every range before it.
    const QVariantMap chapterAtVerse{{QStringLiteral("chapter"), place.chapterNumber},
                                     {QStringLiteral("verse"), place.firstVerse},
                                     {QStringLiteral("place"), true}};
    if (place.page == ReadingPlace::Page::Chapter) {
        m_navigation.pushNamedAndRemoveAll(QStringLiteral("/chapter"), chapterAtVerse);
        co_return;
    }
    // The ticket is taken before the range lookup and checked after it; when it is no longer
    // valid, the old place is not pushed.
    const quint64 ticket = m_navigation.takeTicket();
    qint64 rangeId = 0;
    try {
        rangeId = co_await m_ranges.getVerseRangeId(place.chapterNumber, place.firstVerse);
    } catch (const NoElementError &) {
        qWarning() << "The last reading place names a verse the content does not have:"
                   << place.toText();
        co_return;
    }
    if (!m_navigation.isValid(ticket))
        co_return;
    // The chapter is pushed first, opened at the verse, with the range page on top of it.
    m_navigation.pushNamedAndRemoveAll(QStringLiteral("/chapter"), chapterAtVerse);
    m_navigation.pushNamed(QStringLiteral("/range"), rangeId);
}

} // namespace velarin
