#include "go_to_verse.h"

#include "core/async/detached_task.h"
#include "core/errors/failure.h"
#include "core/providers/provider_container.h"
#include "core/services/navigation_service.h"
#include "core/utils/helpers.h"
#include "features/enterpretations/domain/repositories/range_repository.h"

#include <cmath>

namespace velarin {

std::optional<qint64> verseNumberFromInput(const QString &text) {
    QList<qint64> numbers;
    try {
        numbers = Helpers::extractNumbersFromString(Helpers::convertToEnglishNumbers(text));
    } catch (const FormatError &) {
        return std::nullopt; // no verse has a number that long
    }
    if (numbers.isEmpty())
        return std::nullopt;
    return numbers.first();
}

QCoro::Task<> goToVerseRange(RangeRepository &ranges, NavigationService &navigation,
                             qint64 chapterNumber, QString text) {
    const std::optional<qint64> verseNumber = verseNumberFromInput(text);
    if (!verseNumber)
        co_return;
    const quint64 ticket = navigation.takeTicket();
    const qint64 rangeId = co_await ranges.getVerseRangeId(chapterNumber, *verseNumber);
    if (navigation.isValid(ticket))
        navigation.pushNamed(QStringLiteral("/range"), rangeId);
}

void GoToVerse::setChapterNumber(double chapterNumber) {
    const qint64 rounded = std::llround(chapterNumber);
    if (rounded == m_chapterNumber)
        return;
    m_chapterNumber = rounded;
    emit chapterNumberChanged();
}

void GoToVerse::goToRange(const QString &text) {
    if (!wasHandedProviders(this, m_providers))
        return;
    ProviderContainer &container = *m_providers;
    startDetached(
        goToVerseRange(container.read(rangeRepositoryProvider),
                       container.read(navigationServiceProvider), m_chapterNumber, text),
        QStringLiteral("Going to verse \"%1\" of chapter %2").arg(text).arg(m_chapterNumber));
}

} // namespace velarin
