#pragma once

#include "features/enterpretations/data/models/chapter.h"
#include "features/enterpretations/data/models/chapter_introduction.h"
#include "features/enterpretations/data/models/range.h"
#include "features/enterpretations/data/models/verse.h"
#include "features/enterpretations/domain/repositories/chapter_repository.h"
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "features/enterpretations/domain/repositories/verse_repository.h"
#include "repository_probe.h"

#include <memory>

namespace velarin {
class ProviderContainer;
}

namespace velarin::testing {

// The real repositories behind probes. Requests are recorded as "getSingle 2",
// "get 2 1 0" (chapter, limit, offset), "searchResultCount text", "search 1 0 text".
class RecordingChapterRepository final : public ChapterRepository {
public:
    explicit RecordingChapterRepository(std::unique_ptr<ChapterRepository> inner)
        : m_inner(std::move(inner)) {}

    RepositoryProbe probe;

    QCoro::Task<Chapter> getSingle(qint64 id) override;
    QCoro::Task<ChapterIntroduction> getIntroduction(qint64 chapterNumber) override;

private:
    std::unique_ptr<ChapterRepository> m_inner;
};

class RecordingRangeRepository final : public RangeRepository {
public:
    explicit RecordingRangeRepository(std::unique_ptr<RangeRepository> inner)
        : m_inner(std::move(inner)) {}

    RepositoryProbe probe;

    QCoro::Task<QList<Range>> get(qint64 chapterNumber, qint64 limit, qint64 offset) override;
    QCoro::Task<Range> getSingle(qint64 id) override;
    QCoro::Task<QList<Range>> getChapterRanges(qint64 chapterNumber) override;
    QCoro::Task<RangesFromVerse> getFromVerse(qint64 chapterNumber, qint64 verseNumber,
                                              qint64 limit) override;
    QCoro::Task<qint64> getVerseRangeId(qint64 chapterNumber, qint64 verseNumber) override;
    QCoro::Task<QList<Range>> search(qint64 limit, qint64 offset, QString query) override;
    QCoro::Task<qint64> searchResultCount(QString query) override;
    QCoro::Task<ReportResult> report(QString email, QString name, QString note,
                                     qint64 rangeId) override;

private:
    std::unique_ptr<RangeRepository> m_inner;
};

class RecordingVerseRepository final : public VerseRepository {
public:
    explicit RecordingVerseRepository(std::unique_ptr<VerseRepository> inner)
        : m_inner(std::move(inner)) {}

    RepositoryProbe probe;

    QCoro::Task<QList<Verse>> get(qint64 rangeId) override;
    QString getPlaybackUrl(qint64 chapterNumber, qint64 verseNumber) const override {
        return m_inner->getPlaybackUrl(chapterNumber, verseNumber);
    }

private:
    std::unique_ptr<VerseRepository> m_inner;
};

struct RecordingRepositories {
    RecordingChapterRepository &chapters;
    RecordingRangeRepository &ranges;
    RecordingVerseRepository &verses;
};

// Puts recording repositories over the real ones into `container`; call it before anything reads
// a repository.
RecordingRepositories recordRepositories(ProviderContainer &container);

} // namespace velarin::testing
