#include "recording_repositories.h"

#include "core/providers/provider_container.h"
#include "features/enterpretations/data/repositories/chapter_repository_imp.h"
#include "features/enterpretations/data/repositories/range_repository_imp.h"
#include "features/enterpretations/data/repositories/verse_repository_imp.h"

namespace velarin::testing {
namespace {

QString request(const char *operation, std::initializer_list<QString> arguments) {
    QStringList words{QLatin1String(operation)};
    words += QStringList(arguments);
    return words.join(QLatin1Char(' '));
}

QString number(qint64 value) {
    return QString::number(value);
}

// Installs `recording` in place of what `provider` would create and returns it.
template <class Interface, class Recording>
Recording &install(ProviderContainer &container, const ServiceProvider<Interface> &provider,
                   std::unique_ptr<Recording> recording) {
    Recording &installed = *recording;
    container.overrideWith(provider, std::unique_ptr<Interface>(std::move(recording)));
    return installed;
}

} // namespace

QCoro::Task<Chapter> RecordingChapterRepository::getSingle(qint64 id) {
    return probe.relay(request("getSingle", {number(id)}), m_inner->getSingle(id));
}

QCoro::Task<ChapterIntroduction> RecordingChapterRepository::getIntroduction(qint64 chapterNumber) {
    return probe.relay(request("getIntroduction", {number(chapterNumber)}),
                       m_inner->getIntroduction(chapterNumber));
}

QCoro::Task<QList<Range>> RecordingRangeRepository::get(qint64 chapterNumber, qint64 limit,
                                                        qint64 offset) {
    return probe.relay(request("get", {number(chapterNumber), number(limit), number(offset)}),
                       m_inner->get(chapterNumber, limit, offset));
}

QCoro::Task<Range> RecordingRangeRepository::getSingle(qint64 id) {
    return probe.relay(request("getSingle", {number(id)}), m_inner->getSingle(id));
}

QCoro::Task<QList<Range>> RecordingRangeRepository::getChapterRanges(qint64 chapterNumber) {
    return probe.relay(request("getChapterRanges", {number(chapterNumber)}),
                       m_inner->getChapterRanges(chapterNumber));
}

QCoro::Task<RangesFromVerse>
RecordingRangeRepository::getFromVerse(qint64 chapterNumber, qint64 verseNumber, qint64 limit) {
    return probe.relay(
        request("getFromVerse", {number(chapterNumber), number(verseNumber), number(limit)}),
        m_inner->getFromVerse(chapterNumber, verseNumber, limit));
}

QCoro::Task<qint64> RecordingRangeRepository::getVerseRangeId(qint64 chapterNumber,
                                                              qint64 verseNumber) {
    return probe.relay(request("getVerseRangeId", {number(chapterNumber), number(verseNumber)}),
                       m_inner->getVerseRangeId(chapterNumber, verseNumber));
}

QCoro::Task<QList<Range>> RecordingRangeRepository::search(qint64 limit, qint64 offset,
                                                           QString query) {
    return probe.relay(request("search", {number(limit), number(offset), query}),
                       m_inner->search(limit, offset, query));
}

QCoro::Task<qint64> RecordingRangeRepository::searchResultCount(QString query) {
    return probe.relay(request("searchResultCount", {query}), m_inner->searchResultCount(query));
}

QCoro::Task<ReportResult> RecordingRangeRepository::report(QString email, QString name,
                                                           QString note, qint64 rangeId) {
    return probe.relay(request("report", {number(rangeId)}),
                       m_inner->report(email, name, note, rangeId));
}

QCoro::Task<QList<Verse>> RecordingVerseRepository::get(qint64 rangeId) {
    return probe.relay(request("get", {number(rangeId)}), m_inner->get(rangeId));
}

RecordingRepositories recordRepositories(ProviderContainer &container) {
    return {install(container, chapterRepositoryProvider,
                    std::make_unique<RecordingChapterRepository>(
                        std::make_unique<ChapterRepositoryImp>(container))),
            install(container, rangeRepositoryProvider,
                    std::make_unique<RecordingRangeRepository>(
                        std::make_unique<RangeRepositoryImp>(container))),
            install(container, verseRepositoryProvider,
                    std::make_unique<RecordingVerseRepository>(
                        std::make_unique<VerseRepositoryImp>(container)))};
}

} // namespace velarin::testing
