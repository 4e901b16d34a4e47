#include "chapter_repository_imp.h"

#include "content_statements.h"
#include "core/providers/provider_container.h"
#include "core/services/database_service.h"
#include "core/sql/single_row.h"

namespace velarin {

const ServiceProvider<ChapterRepository> chapterRepositoryProvider{
    "chapterRepositoryProvider",
    [](ProviderContainer &container) -> std::unique_ptr<ChapterRepository> {
        return std::make_unique<ChapterRepositoryImp>(container);
    }};

QCoro::Task<Chapter> ChapterRepositoryImp::getSingle(qint64 id) {
    DatabaseService &db = m_container.read(databaseServiceProvider);
    const SqlRows rows = co_await db.select(ContentStatements(db).chapter(id));
    co_return Chapter::fromEntity(db.chapters().map(requireSingleRow(rows)));
}

QCoro::Task<ChapterIntroduction> ChapterRepositoryImp::getIntroduction(qint64 chapterNumber) {
    DatabaseService &db = m_container.read(databaseServiceProvider);
    const SqlRows rows =
        co_await db.select(ContentStatements(db).chapterIntroduction(chapterNumber));
    co_return ChapterIntroduction::fromEntity(
        db.chapterIntroductions().map(requireSingleRow(rows)));
}

} // namespace velarin
