#include "chapter_provider.h"

#include "core/async/detached_task.h"
#include "core/providers/provider_container.h"
#include "features/enterpretations/domain/repositories/chapter_repository.h"
#include "features/enterpretations/domain/repositories/range_repository.h"

#include "features/enterpretations/presentation/states/paged_ranges.h"

namespace velarin {

const FamilyProvider<qint64, ChapterProvider> chapterProvider{
    "chapterProvider", [](ProviderContainer &container, const qint64 &chapterNumber) {
        return std::make_unique<ChapterProvider>(container, chapterNumber);
    }};

ChapterProvider::ChapterProvider(ProviderContainer &container, qint64 chapterNumber)
    : m_container(container), m_chapterNumber(chapterNumber) {
    startLoading();
}

void ChapterProvider::setState(ChapterState state) {
    m_state = std::move(state);
    emit stateChanged();
}

void ChapterProvider::startLoading() {
    startDetached(load(), QStringLiteral("Loading chapter %1").arg(m_chapterNumber));
}

QCoro::Task<> ChapterProvider::load() {
    const EntryAlive alive(this);
    setState(m_state.copyWith({.loading = true, .failed = false}));
    auto &chapters = m_container.read(chapterRepositoryProvider);
    const qint64 number = m_chapterNumber;
    try {
        const Chapter chapter = co_await chapters.getSingle(number);
        if (!alive)
            co_return;
        const ChapterIntroduction introduction = co_await chapters.getIntroduction(number);
        if (!alive)
            co_return;
        setState(m_state.copyWith(
            {.chapter = chapter, .chapterIntroduction = introduction, .loading = false}));
    } catch (...) {
        if (alive)
            setState(m_state.copyWith({.loading = false, .failed = true}));
        throw;
    }
}

void ChapterProvider::setFlags(bool ChapterState::*loading, bool loadingValue,
                               bool ChapterState::*failed, bool failedValue) {
    ChapterState next = m_state;
    next.*loading = loadingValue;
    next.*failed = failedValue;
    setState(std::move(next));
}

template <typename T>
QCoro::Task<std::optional<T>> ChapterProvider::readRanges(QCoro::Task<T> read,
                                                          bool ChapterState::*loading,
                                                          bool ChapterState::*failed) {
    const EntryAlive alive(this);
    setFlags(loading, true, failed, false);
    std::optional<T> fetched;
    try {
        fetched = co_await std::move(read);
    } catch (...) {
        // The same ranges are asked for again at the next request.
        if (alive)
            setFlags(loading, false, failed, true);
        throw;
    }
    if (!alive)
        co_return std::nullopt;
    co_return fetched;
}

QCoro::Task<> ChapterProvider::loadNextRange() {
    if (m_state.rangesLoading)
        co_return;
    auto &ranges = m_container.read(rangeRepositoryProvider);
    const std::optional<QList<Range>> fetched =
        co_await readRanges(ranges.get(m_chapterNumber, m_state.limit, m_state.offset),
                            &ChapterState::rangesLoading, &ChapterState::rangesFailed);
    if (fetched)
        setState(withNextPage(m_state, *fetched));
}

QCoro::Task<> ChapterProvider::loadFromVerse(qint64 verse) {
    if (m_state.rangesLoading || !m_state.ranges.isEmpty())
        co_return;
    m_startVerse = verse;
    auto &ranges = m_container.read(rangeRepositoryProvider);
    const std::optional<RangesFromVerse> fetched =
        co_await readRanges(ranges.getFromVerse(m_chapterNumber, verse, m_state.limit),
                            &ChapterState::rangesLoading, &ChapterState::rangesFailed);
    if (!fetched)
        co_return;
    const RangesFromVerse &page = *fetched;
    setState(m_state.copyWith({.ranges = page.ranges,
                               .offset = page.offset + 1,
                               .rangesLoading = false,
                               .isEnd = page.ranges.isEmpty(),
                               .firstOffset = page.offset}));
}

QCoro::Task<> ChapterProvider::loadEarlierRange() {
    if (m_state.earlierLoading || m_state.isStart())
        co_return;
    auto &ranges = m_container.read(rangeRepositoryProvider);
    const qint64 offset = m_state.firstOffset - 1;
    const std::optional<QList<Range>> fetched =
        co_await readRanges(ranges.get(m_chapterNumber, m_state.limit, offset),
                            &ChapterState::earlierLoading, &ChapterState::earlierFailed);
    if (fetched)
        setState(m_state.copyWith(
            {.ranges = *fetched + m_state.ranges, .firstOffset = offset, .earlierLoading = false}));
}

void ChapterProvider::requestNextRange() {
    startDetached(loadNextRange(),
                  QStringLiteral("Loading a range of chapter %1").arg(m_chapterNumber));
}

void ChapterProvider::requestRangesFromVerse(int verse) {
    startDetached(
        loadFromVerse(verse),
        QStringLiteral("Loading chapter %1 from verse %2").arg(m_chapterNumber).arg(verse));
}

void ChapterProvider::requestEarlierRange() {
    startDetached(loadEarlierRange(),
                  QStringLiteral("Loading an earlier range of chapter %1").arg(m_chapterNumber));
}

void ChapterProvider::retry() {
    if (m_state.failed && !m_state.loading)
        startLoading();
    if (m_state.rangesFailed && !m_state.rangesLoading) {
        if (m_state.ranges.isEmpty() && m_startVerse > 0)
            requestRangesFromVerse(int(m_startVerse));
        else
            requestNextRange();
    }
    if (m_state.earlierFailed && !m_state.earlierLoading)
        requestEarlierRange();
}

} // namespace velarin
