/*
 * Turns a part number into the content navigator's only page. It finds the part's first verse,
 * reads that verse's range id from the range repository, then resets the navigator to that range;
 * PartOpener starts this from QML without waiting.
 */
#include "part_opener.h"

#include "core/async/detached_task.h"
#include "core/errors/failure.h"
#include "core/providers/provider_container.h"
#include "core/services/navigation_service.h"
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "features/enterpretations/presentation/constants/chapter_metadata.h"

namespace velarin {

QCoro::Task<> openPart(ProviderContainer &container, int part) {
    if (part < 1 || part > int(juzStarts.size()) - 2)
        throw UsageError(QStringLiteral("There is no part %1").arg(part));
    const VersePosition start = juzStarts[part];
    RangeRepository &ranges = container.read(rangeRepositoryProvider);
    NavigationService &navigation = container.read(navigationServiceProvider);
    // The ticket is taken before the await, so a navigation made while the id is being read
    // invalidates it and the push below is skipped.
    const quint64 ticket = navigation.takeTicket();
    const qint64 rangeId = co_await ranges.getVerseRangeId(start.chapter, start.verse);
    if (navigation.isValid(ticket))
        navigation.pushNamedAndRemoveAll(QStringLiteral("/range"), rangeId);
}

void PartOpener::open(int part) {
    if (!wasHandedProviders(this, m_providers))
        return;
    startDetached(openPart(*m_providers, part), QStringLiteral("Opening part %1").arg(part));
}

} // namespace velarin
