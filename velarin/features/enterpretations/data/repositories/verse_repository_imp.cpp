#include "verse_repository_imp.h"

#include "app_config.h"
#include "content_statements.h"
#include "core/providers/provider_container.h"
#include "core/services/database_service.h"
#include "features/enterpretations/data/models/verse.h"

namespace velarin {
namespace {

const QString recitationPath = QStringLiteral("/arabic/voxenar/64");

QString threeDigits(qint64 number) {
    return QString::number(number).rightJustified(3, QLatin1Char('0'));
}

} // namespace

const ServiceProvider<VerseRepository> verseRepositoryProvider{
    "verseRepositoryProvider",
    [](ProviderContainer &container) -> std::unique_ptr<VerseRepository> {
        return std::make_unique<VerseRepositoryImp>(container);
    }};

VerseRepositoryImp::VerseRepositoryImp(ProviderContainer &container, QString recitationBaseUrl)
    : m_container(container),
      m_recitationBaseUrl(recitationBaseUrl.isEmpty() ? QString::fromUtf8(config::recitationBaseUrl)
                                                      : std::move(recitationBaseUrl)) {}

QCoro::Task<QList<Verse>> VerseRepositoryImp::get(qint64 rangeId) {
    DatabaseService &db = m_container.read(databaseServiceProvider);
    SqlStatement statement = ContentStatements(db).rangeVerses(rangeId);
    const SqlRows rows = co_await db.select(std::move(statement));
    const Verses &verses = db.verses();
    co_return mapRows(rows, verses.mapper(resultNames(rows), verses.aliasedName()));
}

QString VerseRepositoryImp::getPlaybackUrl(qint64 chapterNumber, qint64 verseNumber) const {
    return m_recitationBaseUrl + recitationPath + QLatin1Char('/') + threeDigits(chapterNumber) +
           threeDigits(verseNumber) + QStringLiteral(".mp3");
}

} // namespace velarin
