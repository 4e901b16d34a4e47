#include "family_watch.h"

#include "chapter_provider.h"
#include "range_provider.h"
#include "range_reporter_provider.h"
#include "search_provider.h"
#include "verses_provider.h"

#include <cmath>
#include <type_traits>

namespace velarin {
namespace {

template <class Holder> QVariant stateOf(const FamilyEntry *entry) {
    using State = std::decay_t<decltype(std::declval<const Holder &>().state())>;
    const auto *holder = static_cast<const Holder *>(entry);
    return QVariant::fromValue(holder ? holder->state() : State());
}

} // namespace

FamilyWatch::FamilyWatch(QObject *parent) : QObject(parent) {
    rebind();
}

FamilyWatch::FamilyWatch(ProviderContainer &providers, Family family, QObject *parent)
    : QObject(parent), m_providers(&providers), m_family(family) {
    rebind();
}

FamilyWatch::~FamilyWatch() = default;

void FamilyWatch::setProviders(ProviderContainer *providers) {
    if (providers == m_providers)
        return;
    m_providers = providers;
    rebind();
    emit providersChanged();
}

void FamilyWatch::setFamily(Family family) {
    if (family == m_family)
        return;
    m_family = family;
    rebind();
    emit familyChanged();
}

void FamilyWatch::setKey(const QVariant &key) {
    if (key == m_key)
        return;
    m_key = key;
    rebind();
    emit keyChanged();
}

QObject *FamilyWatch::holder() const {
    return m_holder.get();
}

void FamilyWatch::rebind() {
    const qint64 number = std::llround(m_key.toDouble());
    switch (m_family) {
    case Chapter:
        return hold(chapterProvider, number);
    case Range:
        return hold(rangeProvider, number);
    case Search:
        return hold(searchProvider, m_key.toString());
    case Verses:
        return hold(versesProvider, number);
    case RangeReporter:
        return hold(rangeReporterProvider, number);
    }
}

template <class Key, class Holder>
void FamilyWatch::hold(const FamilyProvider<Key, Holder> &family, const Key &key) {
    if (!m_complete) {
        m_readState = &stateOf<Holder>;
        return;
    }
    const QVariant heldKey = QVariant::fromValue(key);
    if (heldKey == m_heldKey && m_family == m_heldFamily && m_providers == m_heldProviders)
        return;
    m_heldKey = heldKey;
    m_heldFamily = m_family;
    m_heldProviders = m_providers;
    std::shared_ptr<Holder> next;
    if (m_providers && key != Key())
        next = m_fresh ? m_providers->watchFresh(family, key) : m_providers->watch(family, key);
    if (m_holder)
        disconnect(m_holder.get(), nullptr, this, nullptr);
    m_holder = std::move(next);
    m_readState = &stateOf<Holder>;
    if (m_holder)
        connect(m_holder.get(), &FamilyEntry::stateChanged, this, &FamilyWatch::stateChanged);
    emit holderChanged();
    emit stateChanged();
}

} // namespace velarin
