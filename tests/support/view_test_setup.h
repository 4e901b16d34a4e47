#pragma once

#include "content_fixture.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>

#include <memory>

class QQmlEngine;
class QSemaphore;

namespace velarin {
class ProviderContainer;
}

namespace velarin::testing {

class FakeAudioPlayer;
class RecordedApp;
class RecordingPlatformService;
class TestHttpServer;

// What a view test sees of the installation behind the views, as the context property
// `testApp`: the requests the repositories received, the platform calls, the scripted player
// and a loopback backend.
class ViewTestApp : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList chapterRequests READ chapterRequests)
    Q_PROPERTY(QStringList rangeRequests READ rangeRequests)
    Q_PROPERTY(QStringList verseRequests READ verseRequests)
    Q_PROPERTY(QStringList openedUrls READ openedUrls)
    Q_PROPERTY(QStringList sharedTexts READ sharedTexts)
    Q_PROPERTY(QStringList copiedTexts READ copiedTexts)
    Q_PROPERTY(QStringList playerCalls READ playerCalls)
    Q_PROPERTY(QStringList backendRequests READ backendRequests)
    Q_PROPERTY(
        bool contentUpdateRunning READ contentUpdateRunning NOTIFY contentUpdateRunningChanged)
public:
    explicit ViewTestApp(Content content);
    ~ViewTestApp() override;

    ProviderContainer &container();

    QStringList chapterRequests() const;
    QStringList rangeRequests() const;
    QStringList verseRequests() const;
    QStringList openedUrls() const;
    QStringList sharedTexts() const;
    QStringList copiedTexts() const;
    QStringList playerCalls() const;
    QStringList backendRequests() const;
    bool contentUpdateRunning() const { return m_contentUpdateRunning; }

    // Forgets the requests recorded so far.
    Q_INVOKABLE void clearRequests();
    // Live entries of a family: "chapter", "range", "search", "verses" or "rangeReporter".
    Q_INVOKABLE int liveEntries(const QString &family) const;
    // Answers of the range repository to `operation` ("getChapterRanges") wait until
    // releaseRangeAnswers().
    Q_INVOKABLE void holdRangeAnswersTo(const QString &operation);
    Q_INVOKABLE void releaseRangeAnswers();
    // Answers of the range repository to `operation` ("search") fail from now on; the same for
    // the chapter ("getIntroduction") and verse ("get") repositories, until stopFailing().
    Q_INVOKABLE void failRangeAnswersTo(const QString &operation);
    Q_INVOKABLE void failChapterAnswersTo(const QString &operation);
    Q_INVOKABLE void failVerseAnswersTo(const QString &operation);
    Q_INVOKABLE void stopFailing();
    // The database worker takes no statement until releaseDatabase(): those asked for meanwhile
    // wait their turn, as behind a slow one.
    Q_INVOKABLE void holdDatabase();
    Q_INVOKABLE void releaseDatabase();
    // The scripted player reports that the current verse's file has ended.
    Q_INVOKABLE void finishCurrentVerse();
    // The scripted player reports that it is playing, or that it has paused.
    Q_INVOKABLE void reportPlaying(bool playing);
    // The loopback backend answers the next note with `status` and `body` (JSON).
    Q_INVOKABLE void answerNotesWith(int status, const QString &body);
    // The loopback backend takes the next notes and never answers.
    Q_INVOKABLE void stallNotes();
    // Writes a text setting to the store, as a previous run would have left it; only what reads
    // the setting afterwards sees it.
    Q_INVOKABLE void storeSetting(const QString &key, const QString &text);
    // The text setting stored under `key`; empty when there is none.
    Q_INVOKABLE QString storedSetting(const QString &key) const;
    // Offers a reading place ("chapter 2:21-29"), as a start after a run that left it would.
    Q_INVOKABLE void offerReadingPlace(const QString &text);
    // The loopback backend offers a newer content database that arrives a few bytes a second,
    // and the content update starts, as at start-up.
    Q_INVOKABLE void startCrawlingContentUpdate();

signals:
    void contentUpdateRunningChanged();

private:
    QCoro::Task<> runContentUpdate();

    std::unique_ptr<RecordedApp> m_app;
    std::unique_ptr<TestHttpServer> m_backend;
    RecordingPlatformService *m_platform = nullptr;
    FakeAudioPlayer *m_player = nullptr;
    std::shared_ptr<QSemaphore> m_databaseGate;
    bool m_contentUpdateRunning = false;
};

// The set-up of every Qt Quick Test of views: fonts, the module's import path and a fresh
// installation for each test file, over the shipped content unless told otherwise.
class ViewTestSetup : public QObject {
    Q_OBJECT
public:
    explicit ViewTestSetup(Content content = Content::Shipped) : m_content(content) {}

public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);
    void cleanupTestCase();

private:
    Content m_content;
    std::unique_ptr<ViewTestApp> m_app;
};

// The same over the small SQL fixture (tests/fixtures/content.sql), for views whose tests need
// known content.
class FixtureViewTestSetup : public ViewTestSetup {
    Q_OBJECT
public:
    FixtureViewTestSetup() : ViewTestSetup(Content::Fixture) {}
};

} // namespace velarin::testing
