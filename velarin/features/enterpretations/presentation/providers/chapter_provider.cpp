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
    startDetached(load(), QStringLiteral("Loading chapter %1").arg(chapterNumber));
}

void ChapterProvider::setState(ChapterState state) {
    m_state = std::move(state);
    emit stateChanged();
}

QCoro::Task<> ChapterProvider::load() {
    const EntryAlive alive(this);
    setState(m_state.copyWith({.loading = true}));
    auto &chapters = m_container.read(chapterRepositoryProvider);
    const qint64 number = m_chapterNumber;
    const Chapter chapter = co_await chapters.getSingle(number);
    if (!alive)
        co_return;
    const ChapterIntroduction introduction = co_await chapters.getIntroduction(number);
    if (!alive)
        co_return;
    setState(m_state.copyWith(
        {.chapter = chapter, .chapterIntroduction = introduction, .loading = false}));
}

QCoro::Task<> ChapterProvider::loadNextRange() {
    if (m_state.rangesLoading)
        co_return;
    const EntryAlive alive(this);
    setState(m_state.copyWith({.rangesLoading = true}));
    auto &ranges = m_container.read(rangeRepositoryProvider);
    const QList<Range> fetched =
        co_await ranges.get(m_chapterNumber, m_state.limit, m_state.offset);
    if (!alive)
        co_return;
    setState(withNextPage(m_state, fetched));
}

void ChapterProvider::requestNextRange() {
    startDetached(loadNextRange(),
                  QStringLiteral("Loading a range of chapter %1").arg(m_chapterNumber));
}

} // namespace velarin
