#include "audio_player_provider.h"

#include "core/async/detached_task.h"
#include "core/platform/media_audio_player.h"
#include "core/providers/provider_container.h"
#include "core/services/context_service.h"
#include "core/services/localization_service.h"
#include "features/enterpretations/domain/repositories/verse_repository.h"

#include <QPointer>

namespace velarin {

const ServiceProvider<AudioPlayerProvider> audioPlayerProvider{
    "audioPlayerProvider", [](ProviderContainer &container) {
        return std::make_unique<AudioPlayerProvider>(container,
                                                     std::make_unique<MediaAudioPlayer>());
    }};

AudioPlayerProvider::AudioPlayerProvider(ProviderContainer &container,
                                         std::unique_ptr<AudioPlayer> player)
    : m_container(container), m_player(std::move(player)) {
    connect(m_player.get(), &AudioPlayer::completed, this,
            [this] { startDetached(playNextVerse(), QStringLiteral("Playing the next verse")); });
    connect(m_player.get(), &AudioPlayer::stateChanged, this, &AudioPlayerProvider::onStateChanged);
    connect(m_player.get(), &AudioPlayer::errorOccurred, this, &AudioPlayerProvider::onError);
}

void AudioPlayerProvider::setState(AudioPlayerState state) {
    m_state = std::move(state);
    emit stateChanged();
}

QUrl AudioPlayerProvider::playbackUrl(qint64 chapterNumber, qint64 verseNumber) const {
    return QUrl(
        m_container.read(verseRepositoryProvider).getPlaybackUrl(chapterNumber, verseNumber));
}

QCoro::Task<> AudioPlayerProvider::play(qint64 rangeId, QList<Verse> knownVerses) {
    const bool readFailed = m_state.loading && !m_readingVerses;
    if (m_state.rangeId != rangeId || readFailed)
        co_await loadAndPlay(rangeId, std::move(knownVerses), ++m_lastPress);
    else if (!m_state.verses.isEmpty())
        co_await resumeCurrentVerse(++m_lastPress);
}

QCoro::Task<> AudioPlayerProvider::resumeCurrentVerse(quint64 press) {
    QPointer<AudioPlayerProvider> self(this);
    const QUrl source =
        playbackUrl(m_state.verses.first().chapterNumber, m_state.currentVerseNumber);
    m_sourceFailed = false;
    co_await m_player->setSource(source);
    if (self && isLatest(press))
        co_await m_player->resume();
}

QCoro::Task<> AudioPlayerProvider::loadAndPlay(qint64 rangeId, QList<Verse> knownVerses,
                                               quint64 press) {
    QPointer<AudioPlayerProvider> self(this);
    co_await stop();
    if (!self || !isLatest(press))
        co_return;
    QList<Verse> fetched = std::move(knownVerses);
    if (fetched.isEmpty()) {
        setState(m_state.copyWith({.loading = true, .rangeId = rangeId}));
        fetched = co_await readVerses(rangeId, press);
        if (!self || !isLatest(press))
            co_return;
    }
    setState(m_state.copyWith({.loading = false, .rangeId = rangeId, .verses = fetched}));
    if (fetched.isEmpty())
        co_return;
    setState(m_state.copyWith({.chapterNumber = fetched.first().chapterNumber,
                               .currentVerseNumber = fetched.first().order}));
    co_await playCurrentVerse(press);
}

QCoro::Task<QList<Verse>> AudioPlayerProvider::readVerses(qint64 rangeId, quint64 press) {
    QPointer<AudioPlayerProvider> self(this);
    auto &verses = m_container.read(verseRepositoryProvider);
    m_readingVerses = true;
    QList<Verse> fetched;
    try {
        fetched = co_await verses.get(rangeId);
    } catch (...) {
        if (self && isLatest(press))
            m_readingVerses = false; // still loading: the next press reads again
        throw;
    }
    if (self && isLatest(press))
        m_readingVerses = false;
    co_return fetched;
}

QCoro::Task<> AudioPlayerProvider::pause() {
    co_await m_player->pause();
}

QCoro::Task<> AudioPlayerProvider::stop() {
    co_await m_player->release();
    setState(m_state.copyWith({.currentVerseNumber = 0,
                               .isPlaying = false,
                               .loading = false,
                               .rangeId = 0,
                               .verses = QList<Verse>()}));
}

QCoro::Task<> AudioPlayerProvider::playNextVerse() {
    if (m_state.verses.isEmpty())
        co_return;
    const qint64 next = m_state.currentVerseNumber + 1;
    if (next < m_state.verses.first().order || next > m_state.verses.last().order)
        co_return;
    setState(m_state.copyWith({.currentVerseNumber = next}));
    co_await playCurrentVerse(m_lastPress);
}

// Plays the current verse and has the player load the one after it meanwhile, so that the next
// verse follows without a pause.
QCoro::Task<> AudioPlayerProvider::playCurrentVerse(quint64 press) {
    QPointer<AudioPlayerProvider> self(this);
    const QUrl source = playbackUrl(m_state.chapterNumber, m_state.currentVerseNumber);
    m_sourceFailed = false;
    co_await m_player->play(source);
    if (!self || !isLatest(press))
        co_return;
    const qint64 next = m_state.currentVerseNumber + 1;
    if (m_state.verses.isEmpty() || next > m_state.verses.last().order)
        co_return;
    const QUrl nextSource = playbackUrl(m_state.chapterNumber, next);
    co_await m_player->prepare(nextSource);
}

void AudioPlayerProvider::onStateChanged(PlayerState state) {
    setState(m_state.copyWith({.isPlaying = state == PlayerState::Playing}));
}

void AudioPlayerProvider::onError() {
    if (m_sourceFailed)
        return;
    m_sourceFailed = true;
    const QString message =
        m_container.read(localizationServiceProvider).text(QStringLiteral("Server_conn_failed"));
    m_container.read(contextServiceProvider).showToast(message);
    startDetached(m_player->stop(), QStringLiteral("Stopping the player"));
}

void AudioPlayerProvider::playRange(qint64 rangeId) {
    startDetached(play(rangeId), QStringLiteral("Playing range %1").arg(rangeId));
}

void AudioPlayerProvider::playRange(qint64 rangeId, const QList<Verse> &knownVerses) {
    startDetached(play(rangeId, knownVerses), QStringLiteral("Playing range %1").arg(rangeId));
}

void AudioPlayerProvider::pauseRange() {
    startDetached(pause(), QStringLiteral("Pausing the recitation"));
}

} // namespace velarin
