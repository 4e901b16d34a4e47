#include "chapter_repository_imp.h"

#include "content_statements.h"
#include "core/providers/provider_container.h"
#include "core/services/database_service.h"
#include "core/sql/single_row.h"
#include "features/enterpretations/data/models/chapter.h"
#include "features/enterpretations/data/models/chapter_introduction.h"

namespace velarin {

const ServiceProvider<ChapterRepository> chapterRepositoryProvider{
    "chapterRepositoryProvider",
    [](ProviderContainer &container) -> std::unique_ptr<ChapterRepository> {
        return std::make_unique<ChapterRepositoryImp>(container);
    }};

QCoro::Task<Chapter> ChapterRepositoryImp::getSingle(qint64 id) {
    DatabaseService &db = m_container.read(databaseServiceProvider);
    SqlStatement statement = ContentStatements(db).chapter(id);
    const SqlRows rows = co_await db.select(std::move(statement));
    co_return db.chapters().map(requireSingleRow(rows));
}

QCoro::Task<ChapterIntroduction> ChapterRepositoryImp::getIntroduction(qint64 chapterNumber) {
    DatabaseService &db = m_container.read(databaseServiceProvider);
    SqlStatement statement = ContentStatements(db).chapterIntroduction(chapterNumber);
    const SqlRows rows = co_await db.select(std::move(statement));
    co_return db.chapterIntroductions().map(requireSingleRow(rows));
}

} // namespace velarin
