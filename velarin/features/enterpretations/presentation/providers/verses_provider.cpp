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
    startDetached(load(), QStringLiteral("Loading the verses of range %1").arg(rangeId));
}

QCoro::Task<> VersesProvider::load() {
    const EntryAlive alive(this);
    auto &verses = m_container.read(verseRepositoryProvider);
    const qint64 id = m_rangeId;
    const QList<Verse> fetched = co_await verses.get(id);
    if (!alive)
        co_return;
    m_state = m_state.copyWith({.verses = fetched});
    emit stateChanged();
}

} // namespace velarin
