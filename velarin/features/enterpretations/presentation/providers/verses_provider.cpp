#include "verses_provider.h"

#include "core/async/detached_task.h"
#include "core/providers/provider_container.h"
#include "features/enterpretations/domain/repositories/verse_repository.h"

namespace velarin {

const FamilyProvider<qint64, VersesProvider> versesProvider{
    "versesProvider", [](ProviderContainer &container, const qint64 &rangeId) {
        return std::make_unique<VersesProvider>(container, rangeId);
    }};

VersesProvider::VersesProvider(ProviderContainer &container, qint64 rangeId)
    : m_container(container), m_rangeId(rangeId) {
    startLoading();
}

void VersesProvider::startLoading() {
    startDetached(load(), QStringLiteral("Loading the verses of range %1").arg(m_rangeId));
}

void VersesProvider::retry() {
    if (m_state.failed)
        startLoading();
}

void VersesProvider::setState(VersesState state) {
    m_state = std::move(state);
    emit stateChanged();
}

QCoro::Task<> VersesProvider::load() {
    const EntryAlive alive(this);
    if (m_state.failed)
        setState(m_state.copyWith({.failed = false}));
    auto &verses = m_container.read(verseRepositoryProvider);
    const qint64 id = m_rangeId;
    QList<Verse> fetched;
    try {
        fetched = co_await verses.get(id);
    } catch (...) {
        if (alive)
            setState(m_state.copyWith({.failed = true}));
        throw;
    }
    if (!alive)
        co_return;
    setState(m_state.copyWith({.verses = fetched}));
}

} // namespace velarin
