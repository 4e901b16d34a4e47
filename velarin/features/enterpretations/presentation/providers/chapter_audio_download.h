#pragma once

#include "core/providers/provider_container.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <memory>
#include <stop_token>

namespace velarin {

class RecitationCache;

// Fetches the recitation of a whole chapter ahead into the recitation cache, a few files at a
// time, and tells how far it has come. Counts are of the chapter's verses whose files are kept,
// whoever fetched them. A failure stops the run and is shown once as a toast. Stopping, by
// `cancel`, another chapter or the object's end, aborts the downloads it alone waits for; the
// files already whole stay kept.
//
//     ChapterAudioDownload { providers: AppProviders.providers; chapterNumber: 2 }
class ChapterAudioDownload : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velarin::ProviderContainer *providers READ providers WRITE setProviders NOTIFY
                   providersChanged REQUIRED)
    Q_PROPERTY(
        int chapterNumber READ chapterNumber WRITE setChapterNumber NOTIFY chapterNumberChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(int verseCount READ verseCount NOTIFY progressChanged)
    Q_PROPERTY(int fetchedCount READ fetchedCount NOTIFY progressChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool complete READ complete NOTIFY progressChanged)
public:
    static constexpr int parallelDownloads = 2;

    explicit ChapterAudioDownload(QObject *parent = nullptr);
    explicit ChapterAudioDownload(ProviderContainer &providers, QObject *parent = nullptr);
    ~ChapterAudioDownload() override;

    ProviderContainer *providers() const { return m_providers; }
    // Stops a run with the providers before, then counts what the new ones keep.
    void setProviders(ProviderContainer *providers);

    int chapterNumber() const { return m_chapterNumber; }
    // Stops a run for the chapter before, then counts what the cache holds of this one.
    void setChapterNumber(int chapterNumber);
    bool running() const { return m_running; }
    bool failed() const { return m_failed; }
    // 0 until the chapter has been read.
    int verseCount() const { return m_verseCount; }
    int fetchedCount() const { return m_fetchedCount; }
    // From 0 to 1: the share of the chapter's verses kept.
    double progress() const;
    bool complete() const { return m_verseCount > 0 && m_fetchedCount >= m_verseCount; }

    // Fetches every verse of the chapter not kept yet; nothing when running or complete.
    Q_INVOKABLE void start();
    // Stops at once; nothing when not running.
    Q_INVOKABLE void cancel();

signals:
    void providersChanged();
    void chapterNumberChanged();
    void runningChanged();
    void failedChanged();
    void progressChanged();

private:
    QCoro::Task<> run(std::stop_token scope);
    QCoro::Task<> fetchQueued(std::shared_ptr<QList<QUrl>> queue, std::stop_token scope);
    QList<QUrl> verseFiles() const;
    void recount();
    void stopRun();
    void setRunning(bool running);
    void setFailed(bool failed);
    void fail(const std::exception &error);

    RecitationCache &cache() const;

    ProviderContainer *m_providers = nullptr;
    int m_chapterNumber = 0;
    int m_verseCount = 0;
    int m_fetchedCount = 0;
    bool m_running = false;
    bool m_failed = false;
    // The run's downloads are stopped through its token.
    std::stop_source m_runScope;
};

} // namespace velarin
