/*
 * Builds the clipboard text for a range card, for the whole range or for one verse, from the range
 * and verses read from their repositories, then copies it and shows a toast; copy starts this from
 * QML without waiting.
 */
#include "range_copying.h"

#include "core/async/detached_task.h"
#include "core/providers/provider_container.h"
#include "core/services/context_service.h"
#include "core/services/localization_service.h"
#include "core/utils/platform_service.h"
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "features/enterpretations/domain/repositories/verse_repository.h"
#include "range_text.h"
#include "verse_paragraph.h"

#include <cmath>

namespace velarin {
namespace {

QStringList translationLines(const Range &range) {
    const std::optional<QString> &translation = range.translation().translation;
    if (!translation)
        return {};
    // The stored translation is reduced to the plain text sectionHtml would show, one entry per
    // non-empty line.
    return RangeText::sectionText(*translation).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString joinLines(QStringList lines) {
    // Parts that came out empty, such as an absent translation, are dropped so the copy has no
    // blank lines.
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString RangeCopying::reference(qint64 chapterNumber, qint64 fromVerse, qint64 toVerse) {
    if (fromVerse == toVerse)
        return QStringLiteral("（第%1章 第%2节）").arg(chapterNumber).arg(fromVerse);
    return QStringLiteral("（第%1章 第%2至%3节）").arg(chapterNumber).arg(fromVerse).arg(toVerse);
}

QString RangeCopying::rangeText(const Range &range, const QList<Verse> &verses) {
    return joinLines({VerseParagraph::paragraphText(verses),
                      translationLines(range).join(QLatin1Char('\n')),
                      reference(range.chapterNumber, range.fromVerseNumber, range.toVerseNumber)});
}

QString RangeCopying::verseText(const Range &range, const Verse &verse) {
    const QString number = QStringLiteral("(%1)").arg(verse.order);
    QString line;
    // The loop does not stop at a match, so when several lines start with, say, "(7)", the last
    // one is kept; with none, the verse is copied without a translation line.
    for (const QString &candidate : translationLines(range))
        if (candidate.trimmed().startsWith(number))
            line = candidate.trimmed();
    return joinLines({VerseParagraph::paragraphText({verse}), line,
                      reference(range.chapterNumber, verse.order, verse.order)});
}

QCoro::Task<> RangeCopying::copyFromRange(ProviderContainer &container, qint64 rangeId,
                                          qint64 verseNumber) {
    const Range range = co_await container.read(rangeRepositoryProvider).getSingle(rangeId);
    const QList<Verse> verses = co_await container.read(verseRepositoryProvider).get(rangeId);
    QString text;
    if (verseNumber == 0)
        text = rangeText(range, verses);
    for (const Verse &verse : verses)
        if (verse.order == verseNumber)
            text = verseText(range, verse);
    // A verseNumber not among the range's verses leaves the text empty: nothing is copied and no
    // toast appears.
    if (text.isEmpty())
        co_return;
    container.read(platformServiceProvider).copyToClipboard(text);
    container.read(contextServiceProvider)
        .showToast(container.read(localizationServiceProvider).text(QStringLiteral("Copied")));
}

void RangeCopying::copy(double rangeId, int verseNumber) {
    if (!wasHandedProviders(this, m_providers))
        return;
    // QML hands numbers over as doubles; rounding gives the id, e.g. 12.0 becomes 12.
    const qint64 id = std::llround(rangeId);
    startDetached(copyFromRange(*m_providers, id, verseNumber),
                  QStringLiteral("Copying range %1").arg(id));
}

} // namespace velarin
