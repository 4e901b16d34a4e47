#include "chapter_audio_download.h"

#include "core/async/detached_task.h"
#include "core/providers/provider_container.h"
#include "core/services/context_service.h"
#include "core/services/localization_service.h"
#include "features/enterpretations/data/recitation/recitation_cache.h"
#include "features/enterpretations/domain/repositories/verse_repository.h"
#include "features/enterpretations/presentation/providers/recitation_steps.h"

#include <QDebug>

#include <algorithm>
#include <vector>

namespace velarin {

ChapterAudioDownload::ChapterAudioDownload(QObject *parent) : QObject(parent) {}

ChapterAudioDownload::ChapterAudioDownload(ProviderContainer &providers, QObject *parent)
    : QObject(parent), m_providers(&providers) {}

ChapterAudioDownload::~ChapterAudioDownload() {
    m_runScope.request_stop();
}

void ChapterAudioDownload::setProviders(ProviderContainer *providers) {
    if (providers == m_providers)
        return;
    stopRun();
    m_providers = providers;
    setFailed(false);
    recount();
    emit providersChanged();
}

RecitationCache &ChapterAudioDownload::cache() const {
    return m_providers->read(recitationCacheProvider);
}

void ChapterAudioDownload::setChapterNumber(int chapterNumber) {
    if (chapterNumber == m_chapterNumber)
        return;
    stopRun();
    m_chapterNumber = chapterNumber;
    m_verseCount = int(RecitationSteps::verseCountOf(chapterNumber));
    m_fetchedCount = 0;
    setFailed(false);
    recount();
    emit chapterNumberChanged();
    emit progressChanged();
}

double ChapterAudioDownload::progress() const {
    if (m_verseCount == 0)
        return 0.0;
    return std::min(1.0, double(m_fetchedCount) / m_verseCount);
}

void ChapterAudioDownload::start() {
    if (m_running || m_chapterNumber <= 0 || !wasHandedProviders(this, m_providers))
        return;
    recount();
    if (complete())
        return;
    setFailed(false);
    setRunning(true);
    startDetached(run(m_runScope.get_token()),
                  QStringLiteral("Fetching the recitation of chapter %1").arg(m_chapterNumber));
}

void ChapterAudioDownload::cancel() {
    if (!m_running)
        return;
    stopRun();
    recount();
}

QCoro::Task<> ChapterAudioDownload::run(std::stop_token scope) {
    auto queue = std::make_shared<QList<QUrl>>();
    for (const QUrl &remote : verseFiles())
        if (!cache().holds(remote))
            queue->append(remote);
    std::vector<QCoro::Task<>> workers;
    for (int worker = 0; worker < parallelDownloads; ++worker)
        workers.push_back(fetchQueued(queue, scope));
    for (QCoro::Task<> &worker : workers)
        co_await worker;
    if (scope.stop_requested())
        co_return;
    recount();
    setRunning(false);
}

// Takes the next file from `queue` until it is empty, the run stops, or a download fails.
QCoro::Task<> ChapterAudioDownload::fetchQueued(std::shared_ptr<QList<QUrl>> queue,
                                                std::stop_token scope) {
    RecitationCache &cache = this->cache();
    while (!queue->isEmpty() && !scope.stop_requested()) {
        const QUrl remote = queue->takeFirst();
        try {
            co_await cache.localFileFor(remote, scope);
        } catch (const std::exception &error) {
            if (!scope.stop_requested())
                fail(error);
            co_return;
        }
        if (scope.stop_requested())
            co_return;
        ++m_fetchedCount;
        emit progressChanged();
    }
}

QList<QUrl> ChapterAudioDownload::verseFiles() const {
    const VerseRepository &verses = m_providers->read(verseRepositoryProvider);
    QList<QUrl> files;
    files.reserve(m_verseCount);
    for (int verse = 1; verse <= m_verseCount; ++verse)
        files.append(QUrl(verses.getPlaybackUrl(m_chapterNumber, verse)));
    return files;
}

void ChapterAudioDownload::recount() {
    int kept = 0;
    if (m_providers) {
        const RecitationCache &cache = this->cache();
        const QList<QUrl> files = verseFiles();
        kept = int(std::count_if(files.cbegin(), files.cend(),
                                 [&cache](const QUrl &file) { return cache.holds(file); }));
    }
    if (kept == m_fetchedCount)
        return;
    m_fetchedCount = kept;
    emit progressChanged();
}

void ChapterAudioDownload::stopRun() {
    m_runScope.request_stop();
    m_runScope = std::stop_source();
    setRunning(false);
}

void ChapterAudioDownload::setRunning(bool running) {
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged();
}

void ChapterAudioDownload::setFailed(bool failed) {
    if (failed == m_failed)
        return;
    m_failed = failed;
    emit failedChanged();
}

void ChapterAudioDownload::fail(const std::exception &error) {
    qDebug().noquote() << "Fetching the recitation of chapter" << m_chapterNumber
                       << "failed:" << error.what();
    stopRun();
    setFailed(true);
    const QString message = m_providers->read(localizationServiceProvider)
                                .text(QStringLiteral("Chapter_audio_download_failed"));
    m_providers->read(contextServiceProvider).showToast(message);
}

} // namespace velarin
