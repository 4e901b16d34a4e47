/*
 * Loads one range by id for the views, then its chapter's ranges, and finds the range's neighbours
 * from them. The constructor starts load detached. load publishes each step through setState,
 * guarded by EntryAlive so that nothing is written after the entry is gone. Previous and next ids
 * come from the range's index in chapterRanges.
 */
#include "range_provider.h"

#include "core/async/detached_task.h"
#include "core/providers/provider_container.h"
#include "features/enterpretations/domain/repositories/range_repository.h"

namespace velarin {

const FamilyProvider<qint64, RangeProvider> rangeProvider{
    "rangeProvider", [](ProviderContainer &container, const qint64 &rangeId) {
        return std::make_unique<RangeProvider>(container, rangeId);
    }};

RangeProvider::RangeProvider(ProviderContainer &container, qint64 rangeId)
    : m_container(container), m_rangeId(rangeId) {
    startLoading();
}

void RangeProvider::setState(RangeState state) {
    m_state = std::move(state);
    emit stateChanged();
}

void RangeProvider::startLoading() {
    startDetached(load(), QStringLiteral("Loading range %1").arg(m_rangeId));
}

void RangeProvider::retry() {
    // Starts a read only after a failure and only when no read is under way, so repeated taps
    // start at most one read.
    if (m_state.failed && !m_state.loading)
        startLoading();
}

QCoro::Task<> RangeProvider::load() {
    const EntryAlive alive(this);
    // failed is cleared as the read starts, so a retry shows loading rather than the old failure.
    setState(m_state.copyWith({.loading = true, .failed = false}));
    auto &ranges = m_container.read(rangeRepositoryProvider);
    const qint64 id = m_rangeId;
    Range range;
    try {
        range = co_await ranges.getSingle(id);
    } catch (...) {
        if (alive)
            setState(m_state.copyWith({.loading = false, .failed = true}));
        // The state is marked failed before the exception goes on to the detached task.
        throw;
    }
    if (!alive)
        co_return;
    // The range is shown before its chapter's ranges are read; until they arrive, the neighbour
    // queries report none.
    setState(m_state.copyWith({.range = range, .loading = false}));
    const qint64 chapterNumber = range.chapterNumber;
    const QList<Range> chapterRanges = co_await ranges.getChapterRanges(chapterNumber);
    if (!alive)
        co_return;
    setState(m_state.copyWith({.chapterRanges = chapterRanges}));
}

qsizetype RangeProvider::currentPosition() const {
    // Gives -1 both before the range loads and while it is not yet among the chapter's ranges.
    if (!m_state.range)
        return -1;
    const auto &all = m_state.chapterRanges;
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all[i].id == m_state.range->id)
            return i;
    return -1;
}

bool RangeProvider::hasPrevRange() const {
    return getPrevRangeId().has_value();
}

bool RangeProvider::hasNextRange() const {
    return getNextRangeId().has_value();
}

std::optional<qint64> RangeProvider::getPrevRangeId() const {
    const qsizetype position = currentPosition();
    // Position 0 is the chapter's first range and -1 means not found; neither has a previous
    // range.
    if (position <= 0)
        return std::nullopt;
    return m_state.chapterRanges[position - 1].id;
}

std::optional<qint64> RangeProvider::getNextRangeId() const {
    const qsizetype position = currentPosition();
    // For example, with 5 chapter ranges and position 4, 4 + 1 >= 5, so there is no next range.
    if (position < 0 || position + 1 >= m_state.chapterRanges.size())
        return std::nullopt;
    return m_state.chapterRanges[position + 1].id;
}

} // namespace velarin
