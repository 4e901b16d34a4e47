#pragma once

#include "core/platform/audio_player.h"
#include "core/providers/provider.h"
#include "features/enterpretations/presentation/states/audio_player_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velarin {

class ProviderContainer;

// The one recitation player: plays the verses of a range one after another, one file per
// verse, and keeps which verse is heard.
class AudioPlayerProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from the provider container")
    Q_PROPERTY(velarin::AudioPlayerState state READ state NOTIFY stateChanged)
public:
    AudioPlayerProvider(ProviderContainer &container, std::unique_ptr<AudioPlayer> player);

    const AudioPlayerState &state() const { return m_state; }
    AudioPlayer &backend() const { return *m_player; }

    // Restarts the current verse of the loaded range, or stops and starts another range. The last
    // press wins: what an earlier press still awaits goes no further. A range whose verses could
    // not be read is read again. A caller that already holds the range's verses hands them over
    // and nothing is read.
    QCoro::Task<> play(qint64 rangeId, QList<Verse> knownVerses = {});
    QCoro::Task<> pause();
    QCoro::Task<> stop();
    // For views: the same without waiting.
    Q_INVOKABLE void playRange(qint64 rangeId);
    void playRange(qint64 rangeId, const QList<Verse> &knownVerses);
    Q_INVOKABLE void pauseRange();

signals:
    void stateChanged();

private:
    void setState(AudioPlayerState state);
    QUrl playbackUrl(qint64 chapterNumber, qint64 verseNumber) const;
    QCoro::Task<> resumeCurrentVerse(quint64 press);
    QCoro::Task<> loadAndPlay(qint64 rangeId, QList<Verse> knownVerses, quint64 press);
    QCoro::Task<QList<Verse>> readVerses(qint64 rangeId, quint64 press);
    QCoro::Task<> playNextVerse();
    QCoro::Task<> playCurrentVerse(quint64 press);
    bool isLatest(quint64 press) const { return press == m_lastPress; }
    void onStateChanged(PlayerState state);
    void onError();

    ProviderContainer &m_container;
    std::unique_ptr<AudioPlayer> m_player;
    AudioPlayerState m_state;
    // The source last handed to the player has failed and the reader was told: a player may
    // report one failure several times.
    bool m_sourceFailed = false;
    // Counts the presses that started something; each one's work checks it after every wait.
    quint64 m_lastPress = 0;
    // The verses of the range the latest press chose are being read.
    bool m_readingVerses = false;
};

extern const ServiceProvider<AudioPlayerProvider> audioPlayerProvider;

} // namespace velarin
