#pragma once

#include "features/enterpretations/domain/repositories/range_repository.h"
#include "note_sender.h"

namespace velarin {

class ProviderContainer;

// Does ahead of time, on the database worker, what the first search would wait for: opening the
// Chinese conversion tables and building the search texts table of the open content.
QCoro::Task<> prepareSearch(ProviderContainer &container);

class RangeRepositoryImp final : public RangeRepository {
public:
    explicit RangeRepositoryImp(ProviderContainer &container)
        : m_container(container), m_notes(container) {}

    QCoro::Task<QList<Range>> get(qint64 chapterNumber, qint64 limit, qint64 offset) override;
    QCoro::Task<Range> getSingle(qint64 id) override;
    QCoro::Task<QList<Range>> getChapterRanges(qint64 chapterNumber) override;
    QCoro::Task<RangesFromVerse> getFromVerse(qint64 chapterNumber, qint64 verseNumber,
                                              qint64 limit) override;
    QCoro::Task<qint64> getVerseRangeId(qint64 chapterNumber, qint64 verseNumber) override;
    QCoro::Task<QList<Range>> search(qint64 limit, qint64 offset, QString query) override;
    QCoro::Task<qint64> searchResultCount(QString query) override;
    // Handed to the note sender.
    QCoro::Task<ReportResult> report(QString email, QString name, QString note,
                                     qint64 rangeId) override {
        return m_notes.send(std::move(email), std::move(name), std::move(note), rangeId);
    }

private:
    ProviderContainer &m_container;
    NoteSender m_notes;
};

} // namespace velarin
