/*
 * Checks ProviderContainer's two kinds of provider. Services are created on first read and kept
 * for the container's life, while family entries are keyed by a value and shared among watchers.
 * Watchers hold entries through shared pointers. When the last watcher lets go, the entry leaves
 * the live set at once, is marked disposed, and is deleted later through the event loop, which the
 * tests spin with QTRY and qWait. Namespace counters record creations and destructions, and init
 * zeroes them before each test so the counts are per test.
 */
#include "core/providers/provider_container.h"

#include <QPointer>
#include <QTest>

using namespace velarin;

namespace {
// The counters sit at namespace scope so that factories, constructors and destructors can reach
// them without the test object.
int serviceCreations = 0;
int holderCreations = 0;
int holderDestructions = 0;
} // namespace

class CountedHolder : public FamilyEntry {
    Q_OBJECT
public:
    explicit CountedHolder(qint64 key) : key(key) { ++holderCreations; }
    ~CountedHolder() override { ++holderDestructions; }

    // Announces a load, then counts it: the holder touches itself after its watchers heard.
    void load() {
        emit loading();
        ++loads;
    }

    // The key the family passed to the factory.
    qint64 key;
    // Tests set loads on a living entry so that a fresh entry shows 0 where a kept one would show
    // the set value.
    int loads = 0;

signals:
    void loading();
};

namespace {

struct CountedService {
    CountedService() { ++serviceCreations; }
};

const ServiceProvider<CountedService> countedServiceProvider{
    "countedServiceProvider",
    [](ProviderContainer &) { return std::make_unique<CountedService>(); }};

const FamilyProvider<qint64, CountedHolder> countedFamily{
    "countedFamily",
    [](ProviderContainer &, const qint64 &key) { return std::make_unique<CountedHolder>(key); }};

struct SelfDependent {};
extern const ServiceProvider<SelfDependent> selfDependentProvider;
// The factory reads the provider it belongs to, so reading it reaches itself while still being
// created; the container must throw UsageError rather than recurse.
const ServiceProvider<SelfDependent> selfDependentProvider{
    "selfDependentProvider", [](ProviderContainer &container) {
        container.read(selfDependentProvider);
        return std::make_unique<SelfDependent>();
    }};

} // namespace

class TestProviderContainer : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function.
    void init() { serviceCreations = holderCreations = holderDestructions = 0; }

    void serviceIsCreatedOnFirstReadAndKept() {
        ProviderContainer container;
        QCOMPARE(serviceCreations, 0);
        CountedService &first = container.read(countedServiceProvider);
        CountedService &second = container.read(countedServiceProvider);
        QCOMPARE(serviceCreations, 1);
        QCOMPARE(&first, &second);
    }

    void eachContainerHasItsOwnServices() {
        ProviderContainer a;
        ProviderContainer b;
        QVERIFY(&a.read(countedServiceProvider) != &b.read(countedServiceProvider));
        QCOMPARE(serviceCreations, 2);
    }

    void overrideReplacesTheFactoryButNotAnExistingService() {
        ProviderContainer container;
        container.overrideWith(countedServiceProvider, std::make_unique<CountedService>());
        auto replacement = std::make_unique<CountedService>();
        CountedService *expected = replacement.get();
        container.overrideWith(countedServiceProvider, std::move(replacement)); // not read yet
        // Reading returns the second override's object, so the later of two overrides before any
        // read wins; once the service exists, another override throws UsageError.
        QCOMPARE(&container.read(countedServiceProvider), expected);
        QVERIFY_THROWS_EXCEPTION(
            UsageError,
            container.overrideWith(countedServiceProvider, std::make_unique<CountedService>()));
    }

    void aServiceThatReadsItselfFails() {
        ProviderContainer container;
        QVERIFY_THROWS_EXCEPTION(UsageError, container.read(selfDependentProvider));
    }

    void twoWatchersShareOneEntry() {
        ProviderContainer container;
        auto first = container.watch(countedFamily, qint64(2));
        auto second = container.watch(countedFamily, qint64(2));
        QCOMPARE(first.get(), second.get());
        QCOMPARE(holderCreations, 1);
        auto other = container.watch(countedFamily, qint64(3));
        QVERIFY(other.get() != first.get());
        // Keys 2 and 3 give separate entries, so two are live.
        QCOMPARE(container.liveEntries(countedFamily), std::size_t(2));
    }

    // A fresh watch puts a new entry in place; the one it replaces lives on for its watchers.
    void aFreshWatchReplacesTheLivingEntryForLaterWatchers() {
        ProviderContainer container;
        auto living = container.watch(countedFamily, qint64(2));
        living->loads = 3;
        auto fresh = container.watchFresh(countedFamily, qint64(2));
        QVERIFY(fresh.get() != living.get());
        QCOMPARE(fresh->loads, 0);
        QCOMPARE(container.watch(countedFamily, qint64(2)).get(), fresh.get());

        living.reset();
        // Releasing the replaced entry destroys only that entry; the fresh one is still what key 2
        // returns.
        QTRY_COMPARE(holderDestructions, 1);
        QCOMPARE(container.watch(countedFamily, qint64(2)).get(), fresh.get());
        QCOMPARE(container.liveEntries(countedFamily), std::size_t(1));
    }

    void entryIsDestroyedWhenTheLastWatcherLetsGo() {
        ProviderContainer container;
        auto first = container.watch(countedFamily, qint64(2));
        auto second = container.watch(countedFamily, qint64(2));
        first->loads = 3;
        first.reset();
        QCOMPARE(container.liveEntries(countedFamily), std::size_t(1));
        // Spinning the event loop once would let a deferred deletion run, so a count still at 0
        // shows the shared entry survives while one watcher remains.
        QTest::qWait(0);
        QCOMPARE(holderDestructions, 0);
        second.reset();
        // The entry leaves the live set as soon as the last watcher goes, before its destruction,
        // which comes through the event loop.
        QCOMPARE(container.liveEntries(countedFamily), std::size_t(0));
        QTRY_COMPARE(holderDestructions, 1);

        auto fresh = container.watch(countedFamily, qint64(2));
        QCOMPARE(holderCreations, 2);
        // A watch after destruction runs the factory again, and the new entry starts with loads at
        // 0.
        QCOMPARE(fresh->loads, 0);
    }

    // A view may let go of an entry from a handler of the entry's own signal; the entry goes on
    // running after the emit and must still be there.
    void anEntryLetGoInsideItsOwnSignalIsDestroyedOnceControlReturns() {
        ProviderContainer container;
        auto watcher = container.watch(countedFamily, qint64(2));
        const QPointer<CountedHolder> entry = watcher.get();
        // The handler captures the watcher by reference and resets it inside the emit, so the last
        // hold is released while load() is still running.
        connect(entry, &CountedHolder::loading, this, [&watcher] { watcher.reset(); });

        entry->load();
        // Right after the emit the object still exists and load() has finished its increment,
        // although the entry has already left the live set.
        QVERIFY(entry);
        QCOMPARE(entry->loads, 1);
        QCOMPARE(container.liveEntries(countedFamily), std::size_t(0));
        QTRY_VERIFY(entry.isNull());
        QCOMPARE(holderDestructions, 1);
    }

    // Answers to an entry's requests may arrive between its release and its deletion; its work
    // must see at once that it is to stop.
    void anEntryIsDisposedOfWhenLetGoAndDeletedLater() {
        ProviderContainer container;
        auto first = container.watch(countedFamily, qint64(2));
        auto second = container.watch(countedFamily, qint64(2));
        // EntryAlive follows disposal, not deletion: it is true while a watcher remains and false
        // from the last release on, even while the QObject waits for the event loop to delete it.
        const EntryAlive alive(first.get());
        const QPointer<CountedHolder> entry = first.get();
        first.reset();
        QVERIFY(alive);
        second.reset();
        QVERIFY(!alive);
        QVERIFY(entry);
        QVERIFY(entry->isDisposed());
        QTRY_VERIFY(entry.isNull());
        QVERIFY(!alive);
    }

    void anEntryWatchedAgainBeforeItsDestructionStartsFresh() {
        ProviderContainer container;
        auto first = container.watch(countedFamily, qint64(2));
        first->loads = 3;
        const QPointer<CountedHolder> released = first.get();
        first.reset();

        // A watch after release but before deletion does not revive the released object; it gets a
        // new one, and the released one is deleted later.
        auto again = container.watch(countedFamily, qint64(2));
        QVERIFY(again.get() != released);
        QCOMPARE(again->loads, 0);
        QCOMPARE(container.liveEntries(countedFamily), std::size_t(1));
        QTRY_VERIFY(released.isNull());
        QCOMPARE(container.watch(countedFamily, qint64(2)), again);
        QCOMPARE(holderCreations, 2);
    }

    void aWatcherMayOutliveTheContainer() {
        std::shared_ptr<CountedHolder> kept;
        {
            ProviderContainer container;
            // The watcher keeps the entry after the container's scope ends, and destruction waits
            // for the last reset.
            kept = container.watch(countedFamily, qint64(7));
        }
        QCOMPARE(holderDestructions, 0);
        kept.reset();
        QTRY_COMPARE(holderDestructions, 1);
    }
};

QTEST_GUILESS_MAIN(TestProviderContainer)
#include "tst_provider_container.moc"
