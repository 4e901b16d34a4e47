#pragma once

#include "core/platform/audio_player.h"
#include "core/providers/provider.h"
#include "features/enterpretations/presentation/providers/recitation_steps.h"
#include "features/enterpretations/presentation/states/audio_player_state.h"

#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <stop_token>

namespace velarin {

class ProviderContainer;
class RecitationOptions;

// The one recitation player: plays the verses of a range one after another, one file per
// verse, and keeps which verse is heard. As the listener chose, each verse and the range are
// heard again, and the recitation goes on into the following ranges and chapters. With 跟读停顿
// chosen, a silence follows each verse heard, a multiple of its length, for the listener to recite
// it back; pause, stop and next work during it as during a verse.
class AudioPlayerProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from the provider container")
    Q_PROPERTY(velarin::AudioPlayerState state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY stateChanged)
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious NOTIFY stateChanged)
    // Every verse of the chapter heard is kept, so it plays with no network.
    Q_PROPERTY(bool chapterOffline READ chapterOffline NOTIFY stateChanged)
    // In the silence after a verse, and how much of it is left, in milliseconds.
    Q_PROPERTY(bool inRepeatPause READ inRepeatPause NOTIFY repeatPauseChanged)
    Q_PROPERTY(int repeatPauseLeft READ repeatPauseLeft NOTIFY repeatPauseChanged)
public:
    // Turns a verse's recitation address into the source to play, e.g. a file kept on disk; gives
    // up (throwing) once `stop` is requested.
    using SourceResolver = std::function<QCoro::Task<QUrl>(QUrl remote, std::stop_token stop)>;
    // Tells whether a source failed because its kept copy is damaged; if so drops that copy.
    using DamagedSourceHandler = std::function<bool(const QUrl &source)>;
    // Tells whether every verse of a chapter is kept.
    using ChapterKeptCheck = std::function<bool(qint64 chapterNumber)>;

    AudioPlayerProvider(ProviderContainer &container, std::unique_ptr<AudioPlayer> player);

    const AudioPlayerState &state() const { return m_state; }
    AudioPlayer &backend() const { return *m_player; }
    RecitationOptions &options() const { return m_options; }
    // Plays what `resolve` gives for each verse instead of its address.
    void setSourceResolver(SourceResolver resolve, DamagedSourceHandler onDamaged,
                           ChapterKeptCheck isChapterKept = {});
    bool chapterOffline() const;
    // How far the verse heard has been played.
    qint64 heardMilliseconds() const { return m_heardMilliseconds; }
    bool inRepeatPause() const { return m_stepAfterPause.has_value(); }
    int repeatPauseLeft() const;

    // Restarts the current verse of the loaded range, or stops and starts another range. The last
    // press wins: what an earlier press still awaits goes no further. A range whose verses could
    // not be read is read again. A caller that already holds the range's verses hands them over
    // and nothing is read.
    QCoro::Task<> play(qint64 rangeId, QList<Verse> knownVerses = {});
    QCoro::Task<> pause();
    // Goes on where it was paused.
    QCoro::Task<> resume();
    // Ends the recitation.
    QCoro::Task<> stop();
    // Plays the neighbouring verse: within the range, and beyond it when playing on.
    QCoro::Task<> next();
    QCoro::Task<> previous();
    bool canGoNext() const;
    bool canGoPrevious() const;

    // For views: the same without waiting.
    Q_INVOKABLE void playRange(qint64 rangeId);
    void playRange(qint64 rangeId, const QList<Verse> &knownVerses);
    Q_INVOKABLE void pauseRange();
    // Pauses while playing, else goes on.
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void stopRecitation();
    Q_INVOKABLE void nextVerse();
    Q_INVOKABLE void previousVerse();

signals:
    void stateChanged();
    void repeatPauseChanged();

private:
    void setState(AudioPlayerState state);
    QUrl playbackUrl(qint64 chapterNumber, qint64 verseNumber) const;
    QCoro::Task<QUrl> sourceOf(qint64 chapterNumber, qint64 verseNumber);
    RecitationPosition position() const;
    RecitationRules rules() const;
    QCoro::Task<> resumeCurrentVerse(quint64 press);
    QCoro::Task<> loadAndPlay(qint64 rangeId, QList<Verse> knownVerses, quint64 press);
    QCoro::Task<QList<Verse>> readVerses(qint64 rangeId, quint64 press);
    QCoro::Task<QList<Verse>> readRangeHolding(qint64 chapterNumber, qint64 verseNumber);
    QCoro::Task<> playAfterHearing(qint64 verseMilliseconds);
    void startRepeatPause(RecitationStep step, qint64 milliseconds);
    void holdRepeatPause(bool held);
    void endRepeatPause();
    void tickRepeatPause();
    QCoro::Task<> goTo(RecitationStep step, quint64 press);
    QCoro::Task<> enterRangeHolding(qint64 chapterNumber, qint64 verseNumber, quint64 press);
    QCoro::Task<> playCurrentVerse(quint64 press);
    QCoro::Task<> prepareWhatFollows(quint64 press);
    // Starts the work of a new press: what an earlier one still fetches is given up.
    quint64 newPress();
    bool isLatest(quint64 press) const { return press == m_lastPress; }
    void onStateChanged(PlayerState state);
    void onError(PlayerFailure failure);
    // Tells the reader the recitation cannot go on, and stops the player.
    void tellFailure(const QString &messageKey = QStringLiteral("Server_conn_failed"));

    ProviderContainer &m_container;
    std::unique_ptr<AudioPlayer> m_player;
    RecitationOptions &m_options;
    AudioPlayerState m_state;
    SourceResolver m_resolve;
    DamagedSourceHandler m_onDamaged;
    ChapterKeptCheck m_isChapterKept;
    // The source last handed to the player, and whether it has failed and the reader was told:
    // a player may report one failure several times.
    QUrl m_source;
    bool m_sourceFailed = false;
    // The current verse's kept copy was found damaged and fetched again once already, since the
    // last press or the verse's turn began.
    bool m_refetched = false;
    // Counts the presses that started something; each one's work checks it after every wait.
    quint64 m_lastPress = 0;
    // Stops the downloads the latest press waits for.
    std::stop_source m_pressStop;
    // The verses of the range the latest press chose are being read.
    bool m_readingVerses = false;
    // How often the current verse and range have been heard in this turn.
    int m_verseHearings = 1;
    int m_rangeHearings = 1;
    // The verses of the range the recitation goes on into, read while the last verse before it
    // plays; empty when none is known.
    QList<Verse> m_followingRange;
    qint64 m_heardMilliseconds = 0;
    // The silence after a verse: what follows it, for which press, when it ends (or, held by a
    // pause, how long it has left), and the tick that counts it down.
    std::optional<RecitationStep> m_stepAfterPause;
    quint64 m_pausePress = 0;
    QDeadlineTimer m_pauseEnd;
    qint64 m_heldPauseLeft = 0;
    bool m_pauseHeld = false;
    QTimer m_pauseTick;
};

extern const ServiceProvider<AudioPlayerProvider> audioPlayerProvider;

} // namespace velarin
