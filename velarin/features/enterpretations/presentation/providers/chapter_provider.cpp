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

void ChapterProvider::requestNextRange() {
    startDetached(loadNextRange(),
                  QStringLiteral("Loading a range of chapter %1").arg(m_chapterNumber));
}

void ChapterProvider::retry() {
    if (m_state.failed && !m_state.loading)
        startLoading();
    if (m_state.rangesFailed && !m_state.rangesLoading)
        requestNextRange();
}

} // namespace velarin
