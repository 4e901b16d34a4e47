#pragma once

#include "core/providers/provider_container.h"
#include "recorded_app.h"

#include <QPointer>
#include <QTest>

namespace velarin::testing {

// Watches `key` while `probe` holds its answers, lets `ask` make further requests, lets the entry
// go, then lets the answers through and waits until they all arrived. False when the container
// still counted the entry after its last watcher let go, the entry outlived the return to the
// event loop, or an answer never came.
template <class Key, class Holder, class Ask = void (*)(Holder &)>
bool disposeWhileHeld(
    RecordedApp &app, RepositoryProbe &probe, const FamilyProvider<Key, Holder> &family,
    const Key &key, Ask ask = [](Holder &) {}) {
    const std::size_t liveBefore = app.container().liveEntries(family);
    probe.hold();
    auto holder = app.container().watch(family, key);
    ask(*holder);
    const QPointer<Holder> watched = holder.get();
    holder.reset();
    if (app.container().liveEntries(family) != liveBefore)
        return false;
    if (!QTest::qWaitFor([&watched] { return watched.isNull(); }))
        return false;
    probe.release();
    return QTest::qWaitFor([&probe] { return probe.finished == probe.requests.size(); });
}

} // namespace velarin::testing
