#pragma once

#include "core/platform/audio_player.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace velarin::testing {

// A scripted platform player: it plays nothing, records every call and reports only what the
// test makes it report (emit its signals directly).
class FakeAudioPlayer final : public AudioPlayer {
    Q_OBJECT
public:
    // Every call in order, a source written as its file name: "play 002005.mp3",
    // "setSource 002005.mp3", "resume", "pause", "stop", "release".
    QStringList calls;
    // The full address of every source handed over.
    QList<QUrl> sources;
    // Every source prepared, written as its file name. Kept apart from `calls`: preparing
    // changes nothing that is heard.
    QStringList prepared;
    // Told that nothing follows the verse playing (prepared with an empty source) since the last
    // source prepared.
    bool nothingFollows = false;
    double playbackRate = 1.0;

    QCoro::Task<> play(const QUrl &source) override {
        recordSource("play", source);
        co_return;
    }
    QCoro::Task<> setSource(const QUrl &source) override {
        recordSource("setSource", source);
        co_return;
    }
    QCoro::Task<> prepare(const QUrl &source) override {
        nothingFollows = source.isEmpty();
        if (!nothingFollows)
            prepared << source.fileName();
        co_return;
    }
    QCoro::Task<> resume() override {
        calls << QStringLiteral("resume");
        co_return;
    }
    QCoro::Task<> pause() override {
        calls << QStringLiteral("pause");
        co_return;
    }
    QCoro::Task<> stop() override {
        calls << QStringLiteral("stop");
        co_return;
    }
    QCoro::Task<> release() override {
        calls << QStringLiteral("release");
        co_return;
    }

    void setPlaybackRate(double rate) override { playbackRate = rate; }

    // A source that cannot be loaded, the one failure reported three times as a backend may.
    void failLikeTheBackend() {
        for (int report = 0; report < 3; ++report)
            emit errorOccurred(PlayerFailure::Source, QStringLiteral("Resource not found."));
    }
    // The sound server gone: nothing can be heard.
    void loseTheSoundOutput() {
        emit stateChanged(PlayerState::Stopped);
        emit errorOccurred(PlayerFailure::Output, QStringLiteral("Connection terminated"));
    }

private:
    void recordSource(const char *call, const QUrl &source) {
        calls << QLatin1String(call) + QLatin1Char(' ') + source.fileName();
        sources << source;
    }
};

} // namespace velarin::testing
