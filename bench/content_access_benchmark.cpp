// Times each content-access operation end to end (event loop, database worker, models) against
// the same SQL run through the SQLite C API on the calling thread, on the shipped database.
// Prints the median of each, their ratio, and finally the worst ratio. Then sets the repositories
// against what a trip to the worker must cost: `hop_us` is the worker round trip of a statement
// that does nothing, `cv_pingpong_us` the floor of any such trip (two threads waking each other
// through a condition variable), `event_loop_post_us` what handing an answer to an event loop
// adds to that floor, and `worst_hop_ratio` the worst repository time over raw SQL time plus
// `hop_us`, which is what mapping rows and the rest of the layer add. Run a release build by hand.

#include "core/providers/provider_container.h"
#include "core/services/database_service.h"
#include "core/services/path_service.h"
#include "features/enterpretations/data/models/range.h"
#include "features/enterpretations/data/models/verse.h"
#include "features/enterpretations/data/repositories/content_statements.h"
#include "features/enterpretations/data/search/search_index.h"
#include "features/enterpretations/data/search/search_query.h"
#include "features/enterpretations/data/search/simple_texts.h"
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "features/enterpretations/domain/repositories/verse_repository.h"
#include "raw_statement_runner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

using namespace velarin;
using namespace velarin::bench;

namespace {

using Run = std::function<void()>;

// One operation, run through the repository and through the raw C API.
struct Comparison {
    QString name;
    Run repository;
    Run raw;
};

constexpr qint64 budgetPerSideNs = 300'000'000;
constexpr qint64 minimumRounds = 15;
constexpr qint64 maximumRounds = 2000;

qint64 timeOnce(const Run &run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed();
}

double medianMicroseconds(QList<qint64> samples) {
    std::sort(samples.begin(), samples.end());
    const qsizetype middle = samples.size() / 2;
    const double median =
        samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2.0;
    return median / 1000.0;
}

void print(const QString &name, double value, const char *unit) {
    std::printf("%s: %.3f %s\n", qPrintable(name), value, unit);
    std::fflush(stdout);
}

// The medians of the two sides of a comparison.
struct Medians {
    double repository;
    double raw;
};

// Alternates the two sides so that both meet the same caches; prints both medians and their
// ratio, and returns the medians.
Medians compare(const Comparison &comparison) {
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        comparison.repository();
        comparison.raw();
    }
    const qint64 rounds =
        std::clamp(budgetPerSideNs / std::max<qint64>(1, timeOnce(comparison.repository)),
                   minimumRounds, maximumRounds);
    QList<qint64> repositorySamples;
    QList<qint64> rawSamples;
    for (qint64 round = 0; round < rounds; ++round) {
        repositorySamples.append(timeOnce(comparison.repository));
        rawSamples.append(timeOnce(comparison.raw));
    }
    const double repository = medianMicroseconds(repositorySamples);
    const double raw = medianMicroseconds(rawSamples);
    print(comparison.name + QStringLiteral("_repository"), repository, "us");
    print(comparison.name + QStringLiteral("_raw"), raw, "us");
    print(comparison.name + QStringLiteral("_ratio"), repository / raw, "x");
    return {repository, raw};
}

// What any trip to a worker thread and back to the event loop costs on this machine, without
// the database layer: post to a one-thread pool, post back, leave the nested loop.
double bareRoundTripMicroseconds() {
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    pool.setExpiryTimeout(-1);
    QObject receiver;
    const Run roundTrip = [&] {
        QEventLoop loop;
        pool.start([&] {
            QMetaObject::invokeMethod(
                &receiver, [&loop] { loop.quit(); }, Qt::QueuedConnection);
        });
        loop.exec();
    };
    QList<qint64> samples;
    for (int round = 0; round < 2000; ++round)
        samples.append(timeOnce(roundTrip));
    return medianMicroseconds(samples);
}

// The floor of any trip to another thread and back: one thread wakes another through a condition
// variable and sleeps until it is woken in turn. Each wakes the other after releasing the lock.
double conditionVariablePingPongMicroseconds() {
    std::mutex mutex;
    std::condition_variable changed;
    qint64 asked = 0;
    qint64 answered = 0;
    constexpr qint64 rounds = 2000;
    std::thread partner([&] {
        for (qint64 round = 1; round <= rounds; ++round) {
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return asked == round; });
                answered = round;
            }
            changed.notify_one();
        }
    });
    QList<qint64> samples;
    for (qint64 round = 1; round <= rounds; ++round) {
        samples.append(timeOnce([&] {
            {
                std::lock_guard lock(mutex);
                asked = round;
            }
            changed.notify_one();
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return answered == round; });
        }));
    }
    partner.join();
    return medianMicroseconds(samples);
}

// The other part of any answer to the event loop: an event posted to the thread's own loop and
// handled there, with no other thread involved.
double eventLoopPostMicroseconds() {
    QObject receiver;
    const Run postAndHandle = [&] {
        QEventLoop loop;
        QMetaObject::invokeMethod(
            &receiver, [&loop] { loop.quit(); }, Qt::QueuedConnection);
        loop.exec();
    };
    QList<qint64> samples;
    for (int round = 0; round < 2000; ++round)
        samples.append(timeOnce(postAndHandle));
    return medianMicroseconds(samples);
}

class ContentAccessBenchmark {
public:
    ContentAccessBenchmark(ProviderContainer &container, RawStatementRunner &raw)
        : m_db(container.read(databaseServiceProvider)), m_statements(m_db),
          m_ranges(container.read(rangeRepositoryProvider)),
          m_verses(container.read(verseRepositoryProvider)),
          m_simpleTexts(container.read(simpleTextSourceProvider)), m_raw(raw) {}

    QList<Comparison> operations() {
        constexpr qint64 throneChapter = 2;
        constexpr qint64 throneVerse = 255;
        const qint64 throneRange =
            QCoro::waitFor(m_ranges.getVerseRangeId(throneChapter, throneVerse));
        QList<Comparison> operations{
            readingChapterTwo(),
            against(
                QStringLiteral("range_get_single"),
                [=, this] { return m_ranges.getSingle(throneRange); },
                m_statements.range(throneRange)),
            against(
                QStringLiteral("range_get_chapter_ranges_2"),
                [this] { return m_ranges.getChapterRanges(2); }, m_statements.chapterRanges(2)),
            against(
                QStringLiteral("range_get_verse_range_id_2_255"),
                [this] { return m_ranges.getVerseRangeId(throneChapter, throneVerse); },
                m_statements.verse(throneChapter, throneVerse)),
            against(
                QStringLiteral("verse_get"), [=, this] { return m_verses.get(throneRange); },
                m_statements.rangeVerses(throneRange)),
        };
        operations += searching(QStringLiteral("arabic"), QStringLiteral("الرحمن"));
        operations += searching(QStringLiteral("chinese"), QStringLiteral("骆驼"));
        operations += searching(QStringLiteral("empty"), QString());
        return operations;
    }

    // The cost of one trip to the worker and back, for reading the small figures.
    Comparison threadHop() {
        const SqlStatement trivial{QStringLiteral("SELECT 1;"), {}};
        return against(
            QStringLiteral("thread_hop_select_1"), [this, trivial] { return m_db.select(trivial); },
            trivial);
    }

private:
    template <class Call>
    Comparison against(QString name, Call call, const SqlStatement &statement) {
        const RawStatementRunner::Prepared prepared = m_raw.prepare(statement);
        return {std::move(name), [call] { QCoro::waitFor(call()); },
                [this, prepared] { m_bytesRead += m_raw.run(prepared); }};
    }

    // The chapter screen reading chapter 2: `get` for every offset, up to the empty answer.
    Comparison readingChapterTwo() {
        constexpr qint64 chapter = 2;
        constexpr qint64 offsets = 41; // 40 ranges, then the empty page
        QList<RawStatementRunner::Prepared> pages;
        for (qint64 offset = 0; offset < offsets; ++offset)
            pages.append(m_raw.prepare(m_statements.chapterRangesPage(chapter, 1, offset)));
        return {QStringLiteral("range_get_chapter_2_every_offset"),
                [this] {
                    for (qint64 offset = 0; offset < offsets; ++offset)
                        QCoro::waitFor(m_ranges.get(chapter, 1, offset));
                },
                [this, pages] {
                    for (const auto &page : pages)
                        m_bytesRead += m_raw.run(page);
                }};
    }

    QList<Comparison> searching(const QString &label, const QString &typed) {
        const SearchQuery query = SearchQuery::of(typed);
        // As on the worker: a query with Arabic letters reads the search texts table.
        if (query.hasArabicLetter())
            SearchIndex::ensureIn(m_raw.connection(), m_db.verses(), m_simpleTexts.texts());
        QList<Comparison> operations{against(
            QStringLiteral("search_count_") + label,
            [this, typed] { return m_ranges.searchResultCount(typed); },
            m_statements.searchCount(query))};
        for (qint64 page = 0; page < 3; ++page)
            operations.append(against(
                QStringLiteral("search_page_%1_%2").arg(page).arg(label),
                [this, typed, page] { return m_ranges.search(1, page, typed); },
                m_statements.searchPage(query, 1, page)));
        return operations;
    }

    DatabaseService &m_db;
    ContentStatements m_statements;
    RangeRepository &m_ranges;
    VerseRepository &m_verses;
    const SimpleTextSource &m_simpleTexts;
    RawStatementRunner &m_raw;
    qint64 m_bytesRead = 0;
};

QString installShippedDatabase(const QTemporaryDir &directory) {
    const QString path = directory.filePath(DatabaseService::databaseFileName());
    if (!QFile::copy(QStringLiteral(":/assets/databases/main.db"), path))
        qFatal("cannot copy the shipped database");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir documents;
    const QString databasePath = installShippedDatabase(documents);

    ProviderContainer container;
    container.overrideWith(pathServiceProvider,
                           std::make_unique<PathService>(documents.path(), QStringLiteral(":/")));
    RawStatementRunner raw(databasePath);
    ContentAccessBenchmark benchmark(container, raw);

    print(QStringLiteral("thread_round_trip_bare"), bareRoundTripMicroseconds(), "us");
    const Medians trivial = compare(benchmark.threadHop());
    const double hop = trivial.repository - trivial.raw;
    double worstRatio = 0;
    double worstHopRatio = 0;
    for (const Comparison &operation : benchmark.operations()) {
        const Medians medians = compare(operation);
        worstRatio = std::max(worstRatio, medians.repository / medians.raw);
        const double hopRatio = medians.repository / (medians.raw + hop);
        print(operation.name + QStringLiteral("_hop_ratio"), hopRatio, "x");
        worstHopRatio = std::max(worstHopRatio, hopRatio);
    }
    print(QStringLiteral("worst_ratio"), worstRatio, "x");
    print(QStringLiteral("hop_us"), hop, "us");
    print(QStringLiteral("cv_pingpong_us"), conditionVariablePingPongMicroseconds(), "us");
    print(QStringLiteral("event_loop_post_us"), eventLoopPostMicroseconds(), "us");
    print(QStringLiteral("worst_hop_ratio"), worstHopRatio, "x");
    return 0;
}
