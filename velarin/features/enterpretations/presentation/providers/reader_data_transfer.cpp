/*
 * Runs export and import of the reader's data for QML. exportTo and importFrom first check that
 * the provider container was handed in; run then passes the task to finishWhenDone, which keeps
 * busy true until it completes. Export saves the reading place, builds the document from the
 * stores and writes it atomically in the thread pool. Import reads the file in the pool, then
 * merges it through the same sections on the UI thread. Each outcome is told as a localized toast
 * and by finished.
 */
#include "reader_data_transfer.h"

#include "core/async/detached_task.h"
#include "core/async/run_in_thread_pool.h"
#include "core/providers/provider_container.h"
#include "core/services/context_service.h"
#include "core/services/localization_service.h"
#include "core/services/storage_service.h"
#include "core/utils/json_file.h"
#include "features/enterpretations/data/exchange/reader_data_exchange.h"
#include "features/enterpretations/data/exchange/reader_data_sections.h"
#include "features/enterpretations/presentation/providers/bookmarks_provider.h"
#include "features/enterpretations/presentation/providers/learnt_ranges_provider.h"
#include "features/enterpretations/presentation/providers/notes_provider.h"
#include "features/enterpretations/presentation/providers/reading_place_keeper.h"
#include "features/enterpretations/presentation/providers/reading_plans_provider.h"

#include <QFile>
#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <optional>

namespace velarin {
namespace {

// The sections of this version, over the container's stores; they live as long as the call.
struct Sections : ReaderDataSections {
    // Each store is read from the container as the object is built, so a Sections is made fresh
    // for each export or import step.
    explicit Sections(ProviderContainer &container)
        : ReaderDataSections(
              {container.read(bookmarksProvider).store(), container.read(noteStoreProvider),
               container.read(keyValueStoreProvider), container.read(storageServiceProvider),
               container.read(readingPlansProvider).store(),
               container.read(learntRangesProvider).store()}) {}
};

// Gives nullopt only when the file cannot be opened; a file that opens but is empty still yields
// bytes.
std::optional<QByteArray> readFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

QString ReaderDataTransfer::refusalKey(ImportRefusal refusal) {
    switch (refusal) {
    case ImportRefusal::NotAnExport:
        return QStringLiteral("Import_not_an_export");
    case ImportRefusal::NewerVersion:
        return QStringLiteral("Import_newer_version");
    case ImportRefusal::Damaged:
        return QStringLiteral("Import_damaged");
    case ImportRefusal::PlaceOutsideQuran:
        return QStringLiteral("Import_place_outside_quran");
    case ImportRefusal::NoteTooLong:
        return QStringLiteral("Import_note_too_long");
    }
    // Reached only with a value outside the enum, which is then reported as a damaged file.
    return QStringLiteral("Import_damaged");
}

void ReaderDataTransfer::exportTo(const QUrl &file) {
    if (wasHandedProviders(this, m_providers))
        run(exportFile(file.toLocalFile()), QStringLiteral("Exporting the reader's data"));
}

void ReaderDataTransfer::importFrom(const QUrl &file) {
    if (wasHandedProviders(this, m_providers))
        run(importFile(file.toLocalFile()), QStringLiteral("Importing the reader's data"));
}

void ReaderDataTransfer::run(QCoro::Task<QString> task, const QString &what) {
    // busy is set before the task runs and cleared in finishWhenDone, so it covers the whole
    // export or import.
    m_busy = true;
    emit busyChanged();
    startDetached(finishWhenDone(std::move(task)), what);
}

QCoro::Task<> ReaderDataTransfer::finishWhenDone(QCoro::Task<QString> task) {
    // The transfer may be destroyed while the task runs; the guard keeps busy from being written
    // on a destroyed object.
    QPointer<ReaderDataTransfer> self(this);
    co_await task;
    if (!self)
        co_return;
    m_busy = false;
    emit busyChanged();
}

QCoro::Task<QString> ReaderDataTransfer::exportFile(QString path) {
    QPointer<ReaderDataTransfer> self(this);
    ProviderContainer &container = *m_providers;
    // The pending reading place is saved first, so the export holds the latest place rather than
    // the last one the timer stored.
    container.read(readingPlaceProvider).saveNow();
    Sections sections(container);
    // The document is built on the UI thread from the live stores; only the file write moves to
    // the pool.
    const QByteArray bytes = sections.exchange().exportDocument();
    // Named, not a temporary of the co_await: GCC 12 destroys such a temporary twice.
    std::function<bool()> write = [path, bytes] { return writeFileAtomically(path, bytes); };
    const bool written =
        co_await runInThreadPool<bool>(*QThreadPool::globalInstance(), std::move(write));
    // When the transfer is gone, the message is empty and nothing is shown.
    if (!self)
        co_return QString();
    const QString message =
        text(written ? QStringLiteral("Export_done") : QStringLiteral("Export_failed"));
    tell(written, message);
    co_return message;
}

QCoro::Task<QString> ReaderDataTransfer::importFile(QString path) {
    QPointer<ReaderDataTransfer> self(this);
    std::function<std::optional<QByteArray>()> read = [path] { return readFile(path); };
    // Only the read runs in the pool; the stores are touched after the await, back on this thread.
    const std::optional<QByteArray> bytes = co_await runInThreadPool<std::optional<QByteArray>>(
        *QThreadPool::globalInstance(), std::move(read));
    if (!self)
        co_return QString();
    if (!bytes) {
        const QString message = text(QStringLiteral("Import_unreadable"));
        tell(false, message);
        co_return message;
    }
    // m_providers is read only after `self` has been checked.
    Sections sections(*m_providers);
    const std::optional<ImportRefusal> refusal = sections.exchange().importDocument(*bytes);
    // For example, a NewerVersion refusal shows the Import_newer_version text and emits
    // finished(false, that text).
    const QString message = text(refusal ? refusalKey(*refusal) : QStringLiteral("Import_done"));
    tell(!refusal, message);
    co_return message;
}

QString ReaderDataTransfer::text(const QString &key) const {
    return m_providers->read(localizationServiceProvider).text(key);
}

void ReaderDataTransfer::tell(bool succeeded, const QString &message) {
    m_providers->read(contextServiceProvider).showToast(message);
    emit finished(succeeded, message);
}

} // namespace velarin
