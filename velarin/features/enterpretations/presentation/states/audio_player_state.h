#pragma once

#include "features/enterpretations/data/models/verse.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velarin {

// The one recitation player: which range's verses are loaded, which verse is heard.
class AudioPlayerState {
    Q_GADGET
    QML_VALUE_TYPE(audioPlayerState)
    Q_PROPERTY(qint64 rangeId READ rangeIdForView)
    Q_PROPERTY(bool hasRange READ hasRange)
    Q_PROPERTY(bool loading MEMBER loading)
    Q_PROPERTY(qint64 chapterNumber MEMBER chapterNumber)
    Q_PROPERTY(qint64 currentVerseNumber MEMBER currentVerseNumber)
    Q_PROPERTY(bool isPlaying MEMBER isPlaying)
    Q_PROPERTY(bool active READ active)
    Q_PROPERTY(QString verseLabel READ verseLabel)
    Q_PROPERTY(QString arabicChapterName READ arabicChapterName)
public:
    struct Changes {
        std::optional<qint64> chapterNumber{};
        std::optional<qint64> currentVerseNumber{};
        std::optional<bool> isPlaying{};
        std::optional<bool> loading{};
        std::optional<qint64> rangeId{};
        std::optional<QList<Verse>> verses{};
    };

    std::optional<qint64> rangeId; // none until a range is chosen, 0 after a stop
    bool loading = false;
    QList<Verse> verses;
    qint64 chapterNumber = 0;
    qint64 currentVerseNumber = 0;
    bool isPlaying = false;

    AudioPlayerState copyWith(const Changes &changes) const;
    bool operator==(const AudioPlayerState &other) const;

    bool hasRange() const { return rangeId.has_value(); }
    qint64 rangeIdForView() const { return rangeId.value_or(0); }
    // A recitation is loaded: between the first press and a stop.
    bool active() const { return rangeIdForView() > 0; }
    // The verse heard, as "第2章 黄牛章 第25节"; only the chapter while its verses are read.
    QString verseLabel() const;
    QString arabicChapterName() const;
    qint64 rangeFirstVerse() const { return verses.isEmpty() ? 0 : verses.first().order; }
    qint64 rangeLastVerse() const { return verses.isEmpty() ? 0 : verses.last().order; }
};

} // namespace velarin
