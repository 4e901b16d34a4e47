// The download and check of a content database update: time, throughput and memory growth
// while a large body streams to disk from a loopback server, and the time the whole check of a
// content database takes (SQLite's quick check, the schema, the stored types and the content
// the screens rely on) on the bundled database, as before it could replace the one in use and
// at every start on the copy in place.

#include "core/providers/provider_container.h"
#include "core/services/database_file_validator.h"
#include "core/services/database_service.h"
#include "core/services/file_downloader.h"
#include "core/services/path_service.h"
#include "support/await_task.h"
#include "support/test_http_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace velarin;
using namespace velarin::testing;

namespace {

// The body size is also the divisor for throughput.
constexpr qint64 downloadSize = 64 * 1024 * 1024;

// Returns the VmRSS value of /proc/self/status in KiB, or 0 when the file cannot be opened or has
// no such line.
qint64 residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

void writeRandomFile(const QString &path, qint64 size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // The loop writes whole 1 MiB blocks, each filled as 262,144 random 32-bit words, so a size
    // that is not a multiple of 1 MiB is rounded up.
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    for (qint64 written = 0; written < size; written += block.size()) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()),
                                              block.size() / 4);
        file.write(block);
    }
}

void benchmarkDownload(const QTemporaryDir &folder) {
    const QString source = folder.filePath(QStringLiteral("served.db"));
    writeRandomFile(source, downloadSize);
    TestHttpServer server;
    server.serve(QStringLiteral("/main.db"),
                 TestReply::streamed(source, "application/octet-stream"));
    FileDownloader downloader;

    // The peak starts at the baseline, so the printed growth is never negative.
    const qint64 baseline = residentKiB();
    qint64 peak = baseline;
    qint64 sampledAt = 0;
    const FileDownloader::Progress sample = [&](qint64 received, qint64) {
        // Memory is read at most once per MiB received, about 64 reads for this body, not once per
        // progress call.
        if (received - sampledAt < 1024 * 1024)
            return;
        sampledAt = received;
        peak = std::max(peak, residentKiB());
    };
    QElapsedTimer timer;
    timer.start();
    // `awaitTask` blocks until the download ends, so the timer covers the whole request and the
    // write to disk.
    awaitTask(downloader.download(server.url(QStringLiteral("/main.db")),
                                  folder.filePath(QStringLiteral("tmp/main.db")), sample));
    const double seconds = double(timer.nsecsElapsed()) / 1e9;

    std::printf("download_64mib_time: %.0f ms\n", seconds * 1000);
    // For example, 64 MiB in 0.5 s prints 128.0 MiB/s.
    std::printf("download_throughput: %.1f MiB/s\n", double(downloadSize) / (1 << 20) / seconds);
    std::printf("download_rss_growth: %lld KiB\n", peak - baseline);
}

void benchmarkValidation(const QTemporaryDir &folder) {
    const QString copy = folder.filePath(QStringLiteral("bundled.db"));
    // The bundled database lives in the Qt resources; the validator is given a copy on disk.
    QFile::copy(QStringLiteral(":/assets/databases/main.db"), copy);
    ProviderContainer container;
    // The path service is overridden before the database service is read, so that service is built
    // on the temporary folder.
    container.overrideWith(pathServiceProvider,
                           std::make_unique<PathService>(folder.path(), QStringLiteral(":/")));
    const DatabaseFileValidator validator(
        container.read(databaseServiceProvider).allSchemaEntities(),
        DatabaseService::schemaVersion);

    QList<qint64> runs;
    // Seven sorted runs: index 3 is the median and the last one is the slowest.
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer timer;
        timer.start();
        validator.validate(copy);
        runs << timer.nsecsElapsed();
    }
    std::sort(runs.begin(), runs.end());
    std::printf("content_check_ms: %.1f ms\n", double(runs.at(3)) / 1e6);
    std::printf("content_check_slowest_ms: %.1f ms\n", double(runs.last()) / 1e6);
    std::printf("content_check_budget_ms: %lld ms\n",
                static_cast<long long>(DatabaseFileValidator::defaultTimeBudget.count()));
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    benchmarkDownload(folder);
    benchmarkValidation(folder);
    return 0;
}
