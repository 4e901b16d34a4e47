#pragma once

#include "core/providers/provider.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace velarin {

// The model is the data layer's; whoever awaits an answer includes it.
struct Verse;

// Reads the verses of a range and builds the address of a verse's recitation.
class VerseRepository {
public:
    virtual ~VerseRepository() = default;

    // The range's verses in verse order, first to last; empty for a range without verses.
    virtual QCoro::Task<QList<Verse>> get(qint64 rangeId) = 0;
    // The recitation MP3 of a verse: the recitation host, "/arabic/voxenar/64/", then chapter and
    // verse numbers as three digits each (longer numbers unchanged) and ".mp3". Not checked
    // against the content.
    virtual QString getPlaybackUrl(qint64 chapterNumber, qint64 verseNumber) const = 0;
};

extern const ServiceProvider<VerseRepository> verseRepositoryProvider;

} // namespace velarin
