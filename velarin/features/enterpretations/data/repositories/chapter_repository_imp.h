#pragma once

#include "features/enterpretations/domain/repositories/chapter_repository.h"

namespace velarin {

class ProviderContainer;

class ChapterRepositoryImp final : public ChapterRepository {
public:
    explicit ChapterRepositoryImp(ProviderContainer &container) : m_container(container) {}

    QCoro::Task<Chapter> getSingle(qint64 id) override;
    QCoro::Task<ChapterIntroduction> getIntroduction(qint64 chapterNumber) override;

private:
    ProviderContainer &m_container;
};

} // namespace velarin
