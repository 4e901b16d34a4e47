#pragma once

#include "features/enterpretations/domain/repositories/verse_repository.h"

namespace velarin {

class ProviderContainer;

class VerseRepositoryImp final : public VerseRepository {
public:
    // `recitationBaseUrl`: the recitation host; the build-time setting unless a test says other.
    explicit VerseRepositoryImp(ProviderContainer &container, QString recitationBaseUrl = {});

    QCoro::Task<QList<Verse>> get(qint64 rangeId) override;
    QString getPlaybackUrl(qint64 chapterNumber, qint64 verseNumber) const override;

private:
    ProviderContainer &m_container;
    QString m_recitationBaseUrl;
};

} // namespace velarin
