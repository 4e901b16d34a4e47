/*
 * Implements the single recitation player. Its provider builds it on a GStreamer backend and
 * routes every verse through the recitation cache. Each user action takes a new press number and a
 * fresh stop source. Every coroutine checks `self` and `isLatest(press)` after each await, so work
 * from an earlier press stops at its next wait. Playing a verse resolves its source, plays it,
 * then has the player prepare the following source and, when a range is crossed, reads that
 * range's verses early. When the player completes, `RecitationSteps` picks the next step, and
 * either a timed silence or the step follows.
 */
#include "audio_player_provider.h"

#include "core/async/detached_task.h"
#include "core/platform/gstreamer_audio_player.h"
#include "core/providers/provider_container.h"
#include "core/services/context_service.h"
#include "core/services/localization_service.h"
#include "features/enterpretations/data/recitation/recitation_cache.h"
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "features/enterpretations/domain/repositories/verse_repository.h"
#include "features/enterpretations/presentation/providers/recitation_options.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

namespace velarin {
namespace {

Q_LOGGING_CATEGORY(recitationLog, "velarin.recitation")

bool holds(const QList<Verse> &verses, qint64 chapterNumber, qint64 verseNumber) {
    // Only the first verse's chapter is checked, and the bounds come from the first and last
    // entries. Example: a list holding chapter 2, verses 5 to 9, holds (2, 7) but not (2, 10) or
    // (3, 7). An empty list holds nothing.
    return !verses.isEmpty() && verses.first().chapterNumber == chapterNumber &&
           verses.first().order <= verseNumber && verseNumber <= verses.last().order;
}

// Every verse heard is kept on disk and played from there, so that it plays again with no
// network.
void playFromTheCache(AudioPlayerProvider &player, ProviderContainer &container) {
    // The resolver waits for the cache to give a local file for the verse's address and plays that
    // file. It passes on the press's stop token, so a newer press abandons the download.
    RecitationCache &cache = container.read(recitationCacheProvider);
    player.setSourceResolver(
        [&cache](QUrl remote, std::stop_token stop) -> QCoro::Task<QUrl> {
            const QString kept = co_await cache.localFileFor(remote, stop);
            co_return QUrl::fromLocalFile(kept);
        },
        [&cache](const QUrl &source) {
            // Only a local file can be a kept copy. For a remote source this returns false, so
            // `onError` tells the failure instead of fetching again.
            if (!source.isLocalFile())
                return false;
            cache.discard(source);
            return true;
        },
        [&cache, &container](qint64 chapterNumber) {
            const VerseRepository &verses = container.read(verseRepositoryProvider);
            QList<QUrl> files;
            // The chapter counts as kept only when the cache holds the file of every verse from 1
            // to the chapter's verse count. A chapter with no verses gives an empty list and so
            // counts as not kept.
            for (qint64 verse = 1; verse <= RecitationSteps::verseCountOf(chapterNumber); ++verse)
                files << QUrl(verses.getPlaybackUrl(chapterNumber, verse));
            return !files.isEmpty() && cache.holdsAll(files);
        });
}

} // namespace

const ServiceProvider<AudioPlayerProvider> audioPlayerProvider{
    "audioPlayerProvider", [](ProviderContainer &container) {
        // The cache-backed resolver is installed before the player is handed out, so no verse is
        // ever played from its bare address.
        auto player = std::make_unique<AudioPlayerProvider>(
            container, std::make_unique<GstreamerAudioPlayer>());
        playFromTheCache(*player, container);
        return player;
    }};

AudioPlayerProvider::AudioPlayerProvider(ProviderContainer &container,
                                         std::unique_ptr<AudioPlayer> player)
    : m_container(container), m_player(std::move(player)),
      m_options(container.read(recitationOptionsProvider)) {
    // This slot is connected before the one that zeroes `m_heardMilliseconds` on completion. Slots
    // run in connection order, so the length heard reaches `playAfterHearing` before it is reset.
    connect(m_player.get(), &AudioPlayer::completed, this, [this] {
        startDetached(playAfterHearing(m_heardMilliseconds),
                      QStringLiteral("Playing what follows the verse"));
    });
    // Every 100 ms the tick refreshes `repeatPauseLeft` for views, and it ends the silence once
    // the deadline has passed.
    m_pauseTick.setInterval(100);
    connect(&m_pauseTick, &QTimer::timeout, this, &AudioPlayerProvider::tickRepeatPause);
    connect(m_player.get(), &AudioPlayer::stateChanged, this, &AudioPlayerProvider::onStateChanged);
    connect(m_player.get(), &AudioPlayer::errorOccurred, this, &AudioPlayerProvider::onError);
    connect(m_player.get(), &AudioPlayer::positionChanged, this,
            [this](qint64 milliseconds) { m_heardMilliseconds = milliseconds; });
    connect(m_player.get(), &AudioPlayer::completed, this, [this] { m_heardMilliseconds = 0; });

    m_player->setPlaybackRate(m_options.speed());
    connect(&m_options, &RecitationOptions::speedChanged, this,
            [this] { m_player->setPlaybackRate(m_options.speed()); });
    // What follows the verse heard may now be another file: prepare that one instead.
    const auto followRules = [this] {
        emit stateChanged();
        // The lambda emits `stateChanged` because `canGoNext` and `canGoPrevious` depend on the
        // options. It prepares again under `m_lastPress` rather than taking a new press, so the
        // verse now playing goes on.
        if (m_state.active() && !m_state.verses.isEmpty())
            startDetached(prepareWhatFollows(m_lastPress), QStringLiteral("Preparing a verse"));
    };
    connect(&m_options, &RecitationOptions::continuousChanged, this, followRules);
    connect(&m_options, &RecitationOptions::verseRepeatChanged, this, followRules);
    connect(&m_options, &RecitationOptions::rangeRepeatChanged, this, followRules);
    connect(&m_options, &RecitationOptions::repeatPauseChanged, this, followRules);
}

void AudioPlayerProvider::setSourceResolver(SourceResolver resolve, DamagedSourceHandler onDamaged,
                                            ChapterKeptCheck isChapterKept) {
    m_resolve = std::move(resolve);
    m_onDamaged = std::move(onDamaged);
    m_isChapterKept = std::move(isChapterKept);
}

bool AudioPlayerProvider::chapterOffline() const {
    // This is false when nothing is active or when no check was installed.
    return m_state.active() && m_isChapterKept && m_isChapterKept(m_state.chapterNumber);
}

void AudioPlayerProvider::setState(AudioPlayerState state) {
    m_state = std::move(state);
    emit stateChanged();
}

QUrl AudioPlayerProvider::playbackUrl(qint64 chapterNumber, qint64 verseNumber) const {
    return QUrl(
        m_container.read(verseRepositoryProvider).getPlaybackUrl(chapterNumber, verseNumber));
}

// Without a resolver the remote address is played as is. Otherwise the resolver gets the current
// press's token, so `newPress()` cancels its download.
QCoro::Task<QUrl> AudioPlayerProvider::sourceOf(qint64 chapterNumber, qint64 verseNumber) {
    const QUrl remote = playbackUrl(chapterNumber, verseNumber);
    if (!m_resolve)
        co_return remote;
    co_return co_await m_resolve(remote, m_pressStop.get_token());
}

RecitationPosition AudioPlayerProvider::position() const {
    return {.chapterNumber = m_state.chapterNumber,
            .verseNumber = m_state.currentVerseNumber,
            .rangeFirstVerse = m_state.rangeFirstVerse(),
            .rangeLastVerse = m_state.rangeLastVerse(),
            .verseHearings = m_verseHearings,
            .rangeHearings = m_rangeHearings};
}

RecitationRules AudioPlayerProvider::rules() const {
    return {.continuous = m_options.continuous(),
            .verseRepeat = m_options.verseRepeat(),
            .rangeRepeat = m_options.rangeRepeat(),
            .repeatPause = m_options.repeatPause()};
}

QCoro::Task<> AudioPlayerProvider::play(qint64 rangeId, QList<Verse> knownVerses) {
    // Here `loading` is set while no read is running. That is left behind when `readVerses` threw,
    // so the same range id is read again. A loaded range restarts its current verse, and a loaded
    // range with no verses does nothing.
    const bool readFailed = m_state.loading && !m_readingVerses;
    if (m_state.rangeId != rangeId || readFailed)
        co_await loadAndPlay(rangeId, std::move(knownVerses), newPress());
    else if (!m_state.verses.isEmpty())
        co_await resumeCurrentVerse(newPress());
}

quint64 AudioPlayerProvider::newPress() {
    // This ends any silence and cancels the downloads of the earlier press. It also renews the
    // single refetch allowance and returns the new counter. Example: while press 3 is running,
    // this returns 4, and press 3's work sees `isLatest(3)` false after its next await.
    endRepeatPause();
    m_pressStop.request_stop();
    m_pressStop = std::stop_source();
    m_refetched = false;
    return ++m_lastPress;
}

QCoro::Task<> AudioPlayerProvider::resumeCurrentVerse(quint64 press) {
    // The object may be gone after any await, so `self` is checked before members are touched. A
    // resolve failure is told only to the latest press.
    QPointer<AudioPlayerProvider> self(this);
    QUrl source;
    try {
        source = co_await sourceOf(m_state.chapterNumber, m_state.currentVerseNumber);
    } catch (const std::exception &) {
        if (self && isLatest(press))
            tellFailure();
        co_return;
    }
    if (!self || !isLatest(press))
        co_return;
    m_source = source;
    m_sourceFailed = false;
    co_await m_player->setSource(source);
    if (self && isLatest(press))
        co_await m_player->resume();
}

QCoro::Task<> AudioPlayerProvider::loadAndPlay(qint64 rangeId, QList<Verse> knownVerses,
                                               quint64 press) {
    QPointer<AudioPlayerProvider> self(this);
    // Stopping releases the player and clears the verses and range id before anything else. A
    // stale press returns right after.
    co_await stop();
    if (!self || !isLatest(press))
        co_return;
    QList<Verse> fetched = std::move(knownVerses);
    if (fetched.isEmpty()) {
        // `loading` is set with the range id so views show the range as loading. If `readVerses`
        // throws, the exception leaves this coroutine with `loading` still true, which `play()`
        // later reads as a failed read.
        setState(m_state.copyWith({.loading = true, .rangeId = rangeId}));
        fetched = co_await readVerses(rangeId, press);
        if (!self || !isLatest(press))
            co_return;
    }
    setState(m_state.copyWith({.loading = false, .rangeId = rangeId, .verses = fetched}));
    // An empty range ends loaded, with no verse chosen and nothing played.
    if (fetched.isEmpty())
        co_return;
    setState(m_state.copyWith({.chapterNumber = fetched.first().chapterNumber,
                               .currentVerseNumber = fetched.first().order}));
    co_await playCurrentVerse(press);
}

QCoro::Task<QList<Verse>> AudioPlayerProvider::readVerses(qint64 rangeId, quint64 press) {
    QPointer<AudioPlayerProvider> self(this);
    auto &verses = m_container.read(verseRepositoryProvider);
    // The flag is cleared only by the latest press, so a stale read cannot clear the flag of a
    // newer press's read.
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

QCoro::Task<QList<Verse>> AudioPlayerProvider::readRangeHolding(qint64 chapterNumber,
                                                                qint64 verseNumber) {
    auto &ranges = m_container.read(rangeRepositoryProvider);
    auto &verses = m_container.read(verseRepositoryProvider);
    // There are two reads: the id of the range holding the verse, then that range's verses. Either
    // one's exception reaches the caller.
    const qint64 rangeId = co_await ranges.getVerseRangeId(chapterNumber, verseNumber);
    co_return co_await verses.get(rangeId);
}

QCoro::Task<> AudioPlayerProvider::pause() {
    // During a silence the player has already stopped at the verse's end, so pausing holds the
    // countdown instead.
    if (inRepeatPause())
        holdRepeatPause(true);
    else
        co_await m_player->pause();
}

QCoro::Task<> AudioPlayerProvider::resume() {
    // Nothing happens when idle or already playing. A range whose verses never loaded is played
    // again from its id.
    if (!m_state.active() || m_state.isPlaying)
        co_return;
    if (inRepeatPause())
        holdRepeatPause(false);
    else if (m_state.verses.isEmpty())
        co_await play(m_state.rangeIdForView());
    else
        co_await m_player->resume();
}

QCoro::Task<> AudioPlayerProvider::stop() {
    // Any silence ends first, so its tick cannot start a step after the stop.
    endRepeatPause();
    co_await m_player->release();
    m_followingRange.clear();
    setState(m_state.copyWith({.currentVerseNumber = 0,
                               .isPlaying = false,
                               .loading = false,
                               .rangeId = 0,
                               .verses = QList<Verse>()}));
}

bool AudioPlayerProvider::canGoNext() const {
    // `canGoNext` and `canGoPrevious` ask `RecitationSteps` for a step, with the continuous option
    // deciding whether ranges may be crossed. `next()` and `previous()` take a new press, so a
    // manual step supersedes anything in flight.
    return m_state.active() && !m_state.verses.isEmpty() &&
           RecitationSteps::next(position(), m_options.continuous()).has_value();
}

bool AudioPlayerProvider::canGoPrevious() const {
    return m_state.active() && !m_state.verses.isEmpty() &&
           RecitationSteps::previous(position(), m_options.continuous()).has_value();
}

QCoro::Task<> AudioPlayerProvider::next() {
    if (!canGoNext())
        co_return;
    co_await goTo(*RecitationSteps::next(position(), m_options.continuous()), newPress());
}

QCoro::Task<> AudioPlayerProvider::previous() {
    if (!canGoPrevious())
        co_return;
    co_await goTo(*RecitationSteps::previous(position(), m_options.continuous()), newPress());
}

QCoro::Task<> AudioPlayerProvider::playAfterHearing(qint64 verseMilliseconds) {
    // This continues under `m_lastPress` rather than a new press, so a later press still wins.
    // Without a step, the recitation stays on the verse it has just played.
    if (!m_state.active() || m_state.verses.isEmpty())
        co_return;
    const auto step = RecitationSteps::afterHearing(position(), rules());
    if (!step)
        co_return;
    const qint64 pause = RecitationSteps::pauseAfterHearing(position(), rules(), verseMilliseconds);
    if (pause > 0)
        startRepeatPause(*step, pause);
    else
        co_await goTo(*step, m_lastPress);
}

int AudioPlayerProvider::repeatPauseLeft() const {
    if (!inRepeatPause())
        return 0;
    // A held silence reports the stored remainder. A running one reports the deadline's remaining
    // time, floored at 0.
    return int(m_pauseHeld ? m_heldPauseLeft : std::max<qint64>(0, m_pauseEnd.remainingTime()));
}

void AudioPlayerProvider::startRepeatPause(RecitationStep step, qint64 milliseconds) {
    // `isPlaying` is set so that views show the silence as part of playing.
    m_stepAfterPause = step;
    m_pausePress = m_lastPress;
    m_pauseHeld = false;
    m_pauseEnd.setRemainingTime(milliseconds);
    m_pauseTick.start();
    setState(m_state.copyWith({.isPlaying = true}));
    emit repeatPauseChanged();
}

// A pause holds the silence where it is; play counts down the rest.
void AudioPlayerProvider::holdRepeatPause(bool held) {
    // A repeated hold or release is ignored. A second hold would otherwise read the remainder
    // again, and a second release would restart the deadline from the stale stored value. Example:
    // a 2500 ms silence held after 1000 ms stores 1500, and releasing it sets a deadline 1500 ms
    // away.
    if (held == m_pauseHeld)
        return;
    if (held) {
        m_heldPauseLeft = repeatPauseLeft();
        m_pauseTick.stop();
    } else {
        m_pauseEnd.setRemainingTime(m_heldPauseLeft);
        m_pauseTick.start();
    }
    m_pauseHeld = held;
    setState(m_state.copyWith({.isPlaying = !held}));
    emit repeatPauseChanged();
}

void AudioPlayerProvider::endRepeatPause() {
    if (!inRepeatPause())
        return;
    // Resetting the step makes `inRepeatPause()` false. `isPlaying` is left for the player's next
    // state report.
    m_stepAfterPause.reset();
    m_pauseHeld = false;
    m_pauseTick.stop();
    emit repeatPauseChanged();
}

void AudioPlayerProvider::tickRepeatPause() {
    if (repeatPauseLeft() > 0) {
        emit repeatPauseChanged();
        return;
    }
    // The step and press are copied before `endRepeatPause` resets them. The step runs only if no
    // press came during the silence.
    const RecitationStep step = *m_stepAfterPause;
    const quint64 press = m_pausePress;
    endRepeatPause();
    if (isLatest(press))
        startDetached(goTo(step, press), QStringLiteral("Playing what follows the silence"));
}

QCoro::Task<> AudioPlayerProvider::goTo(RecitationStep step, quint64 press) {
    using Kind = RecitationStep::Kind;
    // These counts feed `position()`. Hearing the same verse again adds one, and any other step
    // restarts the count at 1. Example: with the verse heard twice, a SameVerse step makes it 3
    // and a NextVerse step makes it 1.
    m_verseHearings = step.kind == Kind::SameVerse ? m_verseHearings + 1 : 1;
    if (step.kind == Kind::RangeAgain)
        ++m_rangeHearings;
    // A new verse gets its own single refetch of a damaged copy.
    if (step.kind != Kind::SameVerse)
        m_refetched = false;
    if (step.kind == Kind::OtherRange) {
        // A new range starts its range count at 1.
        m_rangeHearings = 1;
        co_await enterRangeHolding(step.chapterNumber, step.verseNumber, press);
        co_return;
    }
    setState(m_state.copyWith({.currentVerseNumber = step.verseNumber}));
    co_await playCurrentVerse(press);
}

// The range's verses were normally read while the verse before it played; else they are read
// now, before the verse plays, so that no panel marks a verse of another range meanwhile.
QCoro::Task<> AudioPlayerProvider::enterRangeHolding(qint64 chapterNumber, qint64 verseNumber,
                                                     quint64 press) {
    QPointer<AudioPlayerProvider> self(this);
    QList<Verse> verses = m_followingRange;
    // The range prepared while the previous verse played is used when it holds the target.
    // Otherwise the range is read now. A read failure is only logged, and playback stops where it
    // is.
    if (!holds(verses, chapterNumber, verseNumber)) {
        try {
            verses = co_await readRangeHolding(chapterNumber, verseNumber);
        } catch (const std::exception &error) {
            qCWarning(recitationLog)
                << "No range holds verse" << chapterNumber << verseNumber << error.what();
            co_return;
        }
    }
    if (!self || !isLatest(press) || !holds(verses, chapterNumber, verseNumber))
        co_return;
    // The prepared range is used once, then forgotten.
    m_followingRange.clear();
    setState(m_state.copyWith({.chapterNumber = chapterNumber,
                               .currentVerseNumber = verseNumber,
                               .rangeId = verses.first().rangeId,
                               .verses = verses}));
    co_await playCurrentVerse(press);
}

// Plays the current verse and has the player load what follows it meanwhile, so that it follows
// without a pause.
QCoro::Task<> AudioPlayerProvider::playCurrentVerse(quint64 press) {
    QPointer<AudioPlayerProvider> self(this);
    // The verse is captured before the await. If, within the same press, the state moved to
    // another verse meanwhile, this resolved source is stale and is dropped.
    const qint64 chapterNumber = m_state.chapterNumber;
    const qint64 verseNumber = m_state.currentVerseNumber;
    QUrl source;
    try {
        source = co_await sourceOf(chapterNumber, verseNumber);
    } catch (const std::exception &error) {
        qCWarning(recitationLog) << "Verse" << chapterNumber << verseNumber
                                 << "cannot be fetched:" << error.what();
        if (self && isLatest(press))
            tellFailure();
        co_return;
    }
    const bool movedOn =
        m_state.chapterNumber != chapterNumber || m_state.currentVerseNumber != verseNumber;
    if (!self || !isLatest(press) || movedOn)
        co_return;
    // A new source clears the failure mark, so its own errors are reported again.
    m_source = source;
    m_sourceFailed = false;
    co_await m_player->play(source);
    // Preparing waits until playback has started, so the current verse is never delayed by it.
    if (self && isLatest(press))
        co_await prepareWhatFollows(press);
}

QCoro::Task<> AudioPlayerProvider::prepareWhatFollows(quint64 press) {
    QPointer<AudioPlayerProvider> self(this);
    const auto step = RecitationSteps::afterHearing(position(), rules());
    // With a silence after each verse the player stops at the verse's end, and what follows
    // starts once the silence is over.
    if (!step || m_options.repeatPause() > 0) {
        // Preparing an empty address makes sure that no earlier prepared source plays straight
        // after the verse.
        co_await m_player->prepare(QUrl());
        co_return;
    }
    QUrl source; // stays empty when it cannot be fetched: told once it is played
    try {
        source = co_await sourceOf(step->chapterNumber, step->verseNumber);
    } catch (const std::exception &) {
    }
    if (!self || !isLatest(press))
        co_return;
    co_await m_player->prepare(source);
    if (source.isEmpty())
        co_return;
    if (step->kind != RecitationStep::Kind::OtherRange ||
        holds(m_followingRange, step->chapterNumber, step->verseNumber))
        co_return;
    // Reading the next range now lets `enterRangeHolding` switch without a wait. A failed read
    // leaves `m_followingRange` as it was.
    try {
        QList<Verse> following = co_await readRangeHolding(step->chapterNumber, step->verseNumber);
        if (self && isLatest(press))
            m_followingRange = std::move(following);
    } catch (const std::exception &) {
        // read again when the recitation gets there
    }
}

void AudioPlayerProvider::onStateChanged(PlayerState state) {
    // The player reports stopped at the end of a verse. While the silence counts down, `isPlaying`
    // stays true.
    const bool counting = inRepeatPause() && !m_pauseHeld;
    setState(m_state.copyWith({.isPlaying = state == PlayerState::Playing || counting}));
}

// A kept copy that cannot be played is fetched again, once; any other failure is told once.
void AudioPlayerProvider::onError(PlayerFailure failure) {
    // The mark is set by the first report and cleared when a new source is handed over, so
    // repeated reports of one failure are ignored.
    if (m_sourceFailed)
        return;
    m_sourceFailed = true;
    if (failure == PlayerFailure::Output) {
        tellFailure(QStringLiteral("Recitation_no_sound"));
        return;
    }
    // The damaged-copy handler runs only when no refetch has been made since the last press or new
    // verse, and it is asked only while a copy can be dropped. The refetch is deferred to the
    // event loop and runs under whatever press is latest by then.
    if (!m_refetched && m_onDamaged && m_onDamaged(m_source)) {
        m_refetched = true;
        // After the player's other reports of this same failure.
        QTimer::singleShot(0, this, [this] {
            startDetached(playCurrentVerse(m_lastPress), QStringLiteral("Fetching a verse again"));
        });
        return;
    }
    tellFailure();
}

void AudioPlayerProvider::tellFailure(const QString &messageKey) {
    m_sourceFailed = true;
    // The message key is turned into localized text and shown as a toast. The player is stopped
    // without waiting.
    const QString message = m_container.read(localizationServiceProvider).text(messageKey);
    m_container.read(contextServiceProvider).showToast(message);
    startDetached(m_player->stop(), QStringLiteral("Stopping the player"));
}

void AudioPlayerProvider::playRange(qint64 rangeId) {
    // The view-facing methods start the coroutine detached and return at once. The label names the
    // task.
    startDetached(play(rangeId), QStringLiteral("Playing range %1").arg(rangeId));
}

void AudioPlayerProvider::playRange(qint64 rangeId, const QList<Verse> &knownVerses) {
    startDetached(play(rangeId, knownVerses), QStringLiteral("Playing range %1").arg(rangeId));
}

void AudioPlayerProvider::pauseRange() {
    startDetached(pause(), QStringLiteral("Pausing the recitation"));
}

void AudioPlayerProvider::togglePlay() {
    startDetached(m_state.isPlaying ? pause() : resume(),
                  QStringLiteral("Toggling the recitation"));
}

void AudioPlayerProvider::stopRecitation() {
    // `stop()` takes no press of its own, so a new one is taken here to abandon the work of
    // earlier presses first.
    newPress();
    startDetached(stop(), QStringLiteral("Stopping the recitation"));
}

void AudioPlayerProvider::nextVerse() {
    startDetached(next(), QStringLiteral("Playing the next verse"));
}

void AudioPlayerProvider::previousVerse() {
    startDetached(previous(), QStringLiteral("Playing the previous verse"));
}

} // namespace velarin
