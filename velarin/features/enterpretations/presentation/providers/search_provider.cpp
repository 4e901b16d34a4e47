#include "search_provider.h"

#include "core/async/detached_task.h"
#include "core/async/run_in_thread_pool.h"
#include "core/providers/provider_container.h"
#include "features/enterpretations/data/search/search_query.h"
#include "features/enterpretations/domain/repositories/range_repository.h"

#include "features/enterpretations/presentation/states/paged_ranges.h"

#include <QDebug>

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
    if (m_state.rangesLoading || m_state.failed)
        co_return;
    const EntryAlive alive(this);
    setState(m_state.copyWith({.rangesLoading = true}));
    try {
        co_await loadNextPage(alive);
    } catch (const std::exception &error) {
        if (alive)
            fail(error);
    }
}

QCoro::Task<> SearchProvider::loadNextPage(const EntryAlive &alive) {
    auto &ranges = m_container.read(rangeRepositoryProvider);
    const QString query = m_query;
    if (m_state.offset == 0) {
        const qint64 count = co_await ranges.searchResultCount(query);
        if (!alive)
            co_return;
        // Named, not a temporary of the co_await: GCC 12. The worker has read OpenCC's tables
        // for the count already, so this takes no time.
        std::function<QStringList()> forms = [query] { return SearchQuery::of(query).forms(); };
        QThreadPool &pool = *QThreadPool::globalInstance();
        const QStringList terms = co_await runInThreadPool<QStringList>(pool, std::move(forms));
        if (!alive)
            co_return;
        setState(m_state.copyWith({.count = count, .terms = terms}));
    }
    const qint64 limit = m_state.limit;
    const qint64 offset = m_state.offset;
    const QList<Range> fetched = co_await ranges.search(limit, offset, query);
    if (!alive)
        co_return;
    setState(withNextPage(m_state, fetched));
}

// The screen says so instead of waiting for more; another search starts afresh.
void SearchProvider::fail(const std::exception &error) {
    qDebug().noquote() << QStringLiteral("Searching for \"%1\" failed:").arg(m_query)
                       << error.what();
    setState(m_state.copyWith({.rangesLoading = false, .failed = true}));
}

void SearchProvider::requestMore() {
    startDetached(load(), QStringLiteral("Searching for \"%1\"").arg(m_query));
}

} // namespace velarin
