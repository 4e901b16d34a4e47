#include "search_provider.h"

#include "core/async/detached_task.h"
#include "core/providers/provider_container.h"
#include "features/enterpretations/domain/repositories/range_repository.h"

#include "features/enterpretations/presentation/states/paged_ranges.h"

namespace velarin {

const FamilyProvider<QString, SearchProvider> searchProvider{
    "searchProvider", [](ProviderContainer &container, const QString &query) {
        return std::make_unique<SearchProvider>(container, query);
    }};

SearchProvider::SearchProvider(ProviderContainer &container, QString query)
    : m_container(container), m_query(std::move(query)) {
    requestMore();
}

void SearchProvider::setState(SearchState state) {
    m_state = std::move(state);
    emit stateChanged();
}

QCoro::Task<> SearchProvider::load() {
    if (m_state.rangesLoading)
        co_return;
    const EntryAlive alive(this);
    setState(m_state.copyWith({.rangesLoading = true}));
    auto &ranges = m_container.read(rangeRepositoryProvider);
    const QString query = m_query;
    if (m_state.offset == 0) {
        const qint64 count = co_await ranges.searchResultCount(query);
        if (!alive)
            co_return;
        setState(m_state.copyWith({.count = count}));
    }
    const qint64 limit = m_state.limit;
    const qint64 offset = m_state.offset;
    const QList<Range> fetched = co_await ranges.search(limit, offset, query);
    if (!alive)
        co_return;
    setState(withNextPage(m_state, fetched));
}

void SearchProvider::requestMore() {
    startDetached(load(), QStringLiteral("Searching for \"%1\"").arg(m_query));
}

} // namespace velarin
