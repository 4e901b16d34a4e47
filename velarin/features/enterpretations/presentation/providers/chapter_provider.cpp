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

QCoro::Task<> ChapterProvider::loadNextRange() {
    if (m_state.rangesLoading)
        co_return;
    const EntryAlive alive(this);
    setState(m_state.copyWith({.rangesLoading = true, .rangesFailed = false}));
    auto &ranges = m_container.read(rangeRepositoryProvider);
    QList<Range> fetched;
    try {
        fetched = co_await ranges.get(m_chapterNumber, m_state.limit, m_state.offset);
    } catch (...) {
        // The same range is asked for again at the next request.
        if (alive)
            setState(m_state.copyWith({.rangesLoading = false, .rangesFailed = true}));
        throw;
    }
    if (!alive)
        co_return;
    setState(withNextPage(m_state, fetched));
}

QCoro::Task<> ChapterProvider::loadFromVerse(qint64 verse) {
    if (m_state.rangesLoading || !m_state.ranges.isEmpty())
        co_return;
    const EntryAlive alive(this);
    m_startVerse = verse;
    setState(m_state.copyWith({.rangesLoading = true, .rangesFailed = false}));
    auto &ranges = m_container.read(rangeRepositoryProvider);
    RangesFromVerse page;
    try {
        page = co_await ranges.getFromVerse(m_chapterNumber, verse, m_state.limit);
    } catch (...) {
        if (alive)
            setState(m_state.copyWith({.rangesLoading = false, .rangesFailed = true}));
        throw;
    }
    if (!alive)
        co_return;
    setState(m_state.copyWith({.ranges = page.ranges,
                               .offset = page.offset + 1,
                               .rangesLoading = false,
                               .isEnd = page.ranges.isEmpty(),
                               .firstOffset = page.offset}));
}

QCoro::Task<> ChapterProvider::loadEarlierRange() {
    if (m_state.earlierLoading || m_state.isStart())
        co_return;
    const EntryAlive alive(this);
    setState(m_state.copyWith({.earlierLoading = true, .earlierFailed = false}));
    auto &ranges = m_container.read(rangeRepositoryProvider);
    const qint64 offset = m_state.firstOffset - 1;
    QList<Range> fetched;
    try {
        fetched = co_await ranges.get(m_chapterNumber, m_state.limit, offset);
    } catch (...) {
        if (alive)
            setState(m_state.copyWith({.earlierLoading = false, .earlierFailed = true}));
        throw;
    }
    if (!alive)
        co_return;
    setState(m_state.copyWith(
        {.ranges = fetched + m_state.ranges, .firstOffset = offset, .earlierLoading = false}));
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
