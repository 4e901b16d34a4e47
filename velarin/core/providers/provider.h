#pragma once

#include <memory>

namespace velarin {

class ProviderContainer;

// A service created on first read and kept for the container's lifetime.
template <class T> struct ServiceProvider {
    const char *name;
    std::unique_ptr<T> (*create)(ProviderContainer &container);
};

// A family of holders keyed by value: an entry is created when first watched and disposed of when
// its last watcher lets go.
template <class Key, class T> struct FamilyProvider {
    const char *name;
    std::unique_ptr<T> (*create)(ProviderContainer &container, const Key &key);
};

} // namespace velarin
