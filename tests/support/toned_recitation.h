#pragma once

#include "support/heard_sounds.h"
#include "support/temporary_app.h"
#include "support/test_http_server.h"
#include "support/tone_file.h"

#include <QList>
#include <QTemporaryDir>
#include <QUrl>

namespace velarin {
class AudioPlayerProvider;
class RecitationOptions;
} // namespace velarin

namespace velarin::testing {

// A verse of the shipped content.
struct VerseRef {
    qint64 chapter = 0;
    qint64 verse = 0;
};

// The recitation player of an installation whose content is already in place, reciting from
// `recitationHost`, with the string table loaded for its toasts.
AudioPlayerProvider &recitationPlayerFor(TemporaryApp &app, const QUrl &recitationHost);

// A recitation host on loopback serving each verse a recitation reaches as a tone of its own
// pitch, and a player of the shipped content reciting from it: what is heard tells which verse
// sounded, and how much of it.
class TonedRecitation {
public:
    // 1:1 to 1:7 (range 1), 2:1 to 2:7 (range 2) and 2:8, the first verse of range 3.
    static const QList<VerseRef> &verses();

    explicit TonedRecitation(double toneSeconds);

    // Every tone was written.
    bool ready() const { return m_tones.size() == verses().size(); }
    // One per verse, in the order of `verses`.
    const QList<ToneFile> &tones() const { return m_tones; }
    // The index of the verse whose tone is at `pitchHz`, or -1.
    qsizetype verseAt(double pitchHz) const;
    TemporaryApp &app() { return m_app; }
    RecitationOptions &options();
    // Installs the shipped content and makes the player, the first time.
    AudioPlayerProvider &player();

private:
    QTemporaryDir m_folder;
    QList<ToneFile> m_tones;
    TestHttpServer m_server;
    TemporaryApp m_app;
    AudioPlayerProvider *m_player = nullptr;
};

double relativeError(double measured, double expected);
// The sounds of a recording at `sampleRate`, written out for a failure message.
QString describe(const QList<HeardSound> &sounds, int sampleRate);

} // namespace velarin::testing
