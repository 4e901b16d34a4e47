#pragma once

#include "core/errors/failure.h"
#include "family_entry.h"
#include "provider.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velarin {

// Owns every service and hands out the entries of families. One container serves the whole run;
// services die with it, in the reverse order of their creation.
// QML passes it on as an opaque handle (`AppProviders.providers`) to the C++ objects views create:
// see app_providers.h.
class ProviderContainer : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
public:
    ProviderContainer() = default;
    ~ProviderContainer() override;

    template <class T> T &read(const ServiceProvider<T> &provider);

    // Puts `instance` in place of what `provider` would create, or of an earlier override;
    // only before its first read.
    template <class T>
    void overrideWith(const ServiceProvider<T> &provider, std::unique_ptr<T> instance);

    // A shared reference to the entry for `key`; each copy held is one watcher. When the last
    // watcher lets go the container forgets the entry at once, so a later watch starts a fresh
    // one, and deletes it once control returns to the event loop: a view may let go from a
    // handler of the entry's own signal, while the entry's code still runs below it.
    template <class Key, class T>
    std::shared_ptr<T> watch(const FamilyProvider<Key, T> &family, const Key &key);
    // A new entry for `key`, which later watches of `key` share; an entry that was there lives on
    // apart for the watchers that hold it.
    template <class Key, class T>
    std::shared_ptr<T> watchFresh(const FamilyProvider<Key, T> &family, const Key &key);

    // How many entries of `family` are watched now.
    template <class Key, class T> std::size_t liveEntries(const FamilyProvider<Key, T> &family);

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T> struct ServiceSlot final : Slot {
        explicit ServiceSlot(std::unique_ptr<T> value) : value(std::move(value)) {}
        std::unique_ptr<T> value;
    };
    template <class Key, class T> struct FamilySlot final : Slot {
        std::map<Key, std::weak_ptr<T>> entries;
    };

    template <class Key, class T> std::shared_ptr<FamilySlot<Key, T>> familySlot(const void *id);
    void beginCreating(const void *id, const char *name);
    void endCreating(const void *id);

    std::unordered_map<const void *, Slot *> m_services;
    std::vector<std::unique_ptr<Slot>> m_creationOrder;
    std::unordered_map<const void *, std::shared_ptr<Slot>> m_families;
    std::unordered_set<const void *> m_creating;
    std::unordered_set<const void *> m_read;
};

// Whether the view that created `user` handed it its providers; says in the log when it did not.
bool wasHandedProviders(const QObject *user, const ProviderContainer *providers);

template <class T> T &ProviderContainer::read(const ServiceProvider<T> &provider) {
    if (auto found = m_services.find(&provider); found != m_services.end()) {
        m_read.insert(&provider);
        return *static_cast<ServiceSlot<T> *>(found->second)->value;
    }
    beginCreating(&provider, provider.name);
    std::unique_ptr<T> value;
    try {
        value = provider.create(*this);
    } catch (...) {
        endCreating(&provider);
        throw;
    }
    endCreating(&provider);
    overrideWith(provider, std::move(value));
    m_read.insert(&provider);
    return *static_cast<ServiceSlot<T> *>(m_services.at(&provider))->value;
}

template <class T>
void ProviderContainer::overrideWith(const ServiceProvider<T> &provider,
                                     std::unique_ptr<T> instance) {
    if (m_read.contains(&provider))
        throw UsageError(QStringLiteral("%1 was already read").arg(provider.name));
    if (auto found = m_services.find(&provider); found != m_services.end()) {
        static_cast<ServiceSlot<T> *>(found->second)->value = std::move(instance);
        return;
    }
    auto slot = std::make_unique<ServiceSlot<T>>(std::move(instance));
    m_services.emplace(&provider, slot.get());
    m_creationOrder.push_back(std::move(slot));
}

template <class Key, class T>
std::shared_ptr<ProviderContainer::FamilySlot<Key, T>>
ProviderContainer::familySlot(const void *id) {
    auto &slot = m_families[id];
    if (!slot)
        slot = std::make_shared<FamilySlot<Key, T>>();
    return std::static_pointer_cast<FamilySlot<Key, T>>(slot);
}

template <class Key, class T>
std::shared_ptr<T> ProviderContainer::watch(const FamilyProvider<Key, T> &family, const Key &key) {
    static_assert(std::is_base_of_v<FamilyEntry, T>,
                  "family entries are disposed of, deleted later");
    if (auto live = familySlot<Key, T>(&family)->entries[key].lock())
        return live;
    return watchFresh(family, key);
}

template <class Key, class T>
std::shared_ptr<T> ProviderContainer::watchFresh(const FamilyProvider<Key, T> &family,
                                                 const Key &key) {
    static_assert(std::is_base_of_v<FamilyEntry, T>,
                  "family entries are disposed of, deleted later");
    auto slot = familySlot<Key, T>(&family);
    std::weak_ptr<FamilySlot<Key, T>> weakSlot = slot;
    auto deleter = [weakSlot, key](T *entry) {
        if (auto owner = weakSlot.lock()) {
            if (auto found = owner->entries.find(key);
                found != owner->entries.end() && found->second.expired())
                owner->entries.erase(found);
        }
        entry->markDisposed();
        entry->deleteLater();
    };
    std::shared_ptr<T> entry(family.create(*this, key).release(), deleter);
    slot->entries[key] = entry;
    return entry;
}

template <class Key, class T>
std::size_t ProviderContainer::liveEntries(const FamilyProvider<Key, T> &family) {
    std::size_t count = 0;
    for (const auto &[key, entry] : familySlot<Key, T>(&family)->entries)
        count += entry.expired() ? 0 : 1;
    return count;
}

} // namespace velarin
