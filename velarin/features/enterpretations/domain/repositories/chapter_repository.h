#pragma once

#include "core/providers/provider.h"

#include <QCoro/QCoroTask>

namespace velarin {

// The models are the data layer's; whoever awaits an answer includes them.
struct Chapter;
struct ChapterIntroduction;

// Reads a chapter and its introduction. Each operation fails with NoElementError or
// TooManyElementsError unless exactly one row matches; database failures pass through.
class ChapterRepository {
public:
    virtual ~ChapterRepository() = default;

    virtual QCoro::Task<Chapter> getSingle(qint64 id) = 0;
    // Whatever its language: a chapter is expected to have one introduction.
    virtual QCoro::Task<ChapterIntroduction> getIntroduction(qint64 chapterNumber) = 0;
};

extern const ServiceProvider<ChapterRepository> chapterRepositoryProvider;

} // namespace velarin
