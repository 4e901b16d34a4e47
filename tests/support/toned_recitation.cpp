#include "toned_recitation.h"

#include "core/services/localization_service.h"
#include "features/enterpretations/data/repositories/verse_repository_imp.h"
#include "features/enterpretations/presentation/providers/audio_player_provider.h"
#include "features/enterpretations/presentation/providers/recitation_options.h"
#include "support/await_task.h"

#include <QStringList>

#include <cmath>

namespace velarin::testing {
namespace {

QString verseFile(const VerseRef &verse) {
    return QStringLiteral("%1%2.mp3")
        .arg(verse.chapter, 3, 10, QLatin1Char('0'))
        .arg(verse.verse, 3, 10, QLatin1Char('0'));
}

// Far enough apart that a tone's pitch names its verse at any speed.
double frequencyOf(qsizetype verseIndex) {
    return 300 + 40 * double(verseIndex);
}

} // namespace

AudioPlayerProvider &recitationPlayerFor(TemporaryApp &app, const QUrl &recitationHost) {
    auto &container = app.container();
    container.overrideWith(verseRepositoryProvider,
                           std::unique_ptr<VerseRepository>(new VerseRepositoryImp(
                               container, recitationHost.toString(QUrl::StripTrailingSlash))));
    awaitTask(container.read(localizationServiceProvider).initialize());
    return container.read(audioPlayerProvider);
}

const QList<VerseRef> &TonedRecitation::verses() {
    static const QList<VerseRef> toned{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5},
                                       {1, 6}, {1, 7}, {2, 1}, {2, 2}, {2, 3},
                                       {2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}};
    return toned;
}

TonedRecitation::TonedRecitation(double toneSeconds) {
    for (qsizetype i = 0; i < verses().size(); ++i) {
        const QString name = verseFile(verses()[i]);
        const QString path = m_folder.filePath(name);
        const std::optional<ToneFile> tone = writeToneFile(path, frequencyOf(i), toneSeconds);
        if (!tone)
            return;
        m_tones << *tone;
        m_server.serve(QStringLiteral("/arabic/voxenar/64/") + name,
                       TestReply::file(path, "audio/mpeg"));
    }
}

qsizetype TonedRecitation::verseAt(double pitchHz) const {
    for (qsizetype i = 0; i < m_tones.size(); ++i) {
        if (relativeError(pitchHz, m_tones[i].frequency) < 0.02)
            return i;
    }
    return -1;
}

RecitationOptions &TonedRecitation::options() {
    return m_app.container().read(recitationOptionsProvider);
}

AudioPlayerProvider &TonedRecitation::player() {
    if (!m_player) {
        m_app.installBundledDatabase();
        m_player = &recitationPlayerFor(m_app, m_server.url());
    }
    return *m_player;
}

double relativeError(double measured, double expected) {
    return std::abs(measured - expected) / expected;
}

QString describe(const QList<HeardSound> &sounds, int sampleRate) {
    QStringList parts;
    for (const HeardSound &sound : sounds)
        parts << QStringLiteral("%1 s at %2 Hz (from %3 s)")
                     .arg(sound.seconds(sampleRate), 0, 'f', 3)
                     .arg(sound.pitchHz, 0, 'f', 1)
                     .arg(double(sound.firstSample) / sampleRate, 0, 'f', 3);
    return parts.join(QStringLiteral("; "));
}

} // namespace velarin::testing
