#pragma once

#include "features/enterpretations/domain/repositories/verse_repository.h"

namespace velarin {

class ProviderContainer;

class VerseRepositoryImp final : public VerseRepository {
public:
    explicit VerseRepositoryImp(ProviderContainer &container) : m_container(container) {}

    QCoro::Task<QList<Verse>> get(qint64 rangeId) override;
    QString getPlaybackUrl(qint64 chapterNumber, qint64 verseNumber) const override;

private:
    ProviderContainer &m_container;
};

} // namespace velarin
