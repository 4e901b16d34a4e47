/*
 * Sends one range's correction report through the range repository and exposes the sending state
 * for the report dialog. submit starts send detached. send marks the state as sending and awaits
 * report; if the entry is still alive, it then records either the server failure's message or
 * success.
 */
#include "range_reporter_provider.h"

#include "core/async/detached_task.h"
#include "core/providers/provider_container.h"
#include "features/enterpretations/domain/repositories/range_repository.h"

namespace velarin {

const FamilyProvider<qint64, RangeReporterProvider> rangeReporterProvider{
    "rangeReporterProvider", [](ProviderContainer &container, const qint64 &rangeId) {
        return std::make_unique<RangeReporterProvider>(container, rangeId);
    }};

RangeReporterProvider::RangeReporterProvider(ProviderContainer &container, qint64 rangeId)
    : m_container(container), m_rangeId(rangeId) {}

void RangeReporterProvider::setState(RangeReporterState state) {
    m_state = std::move(state);
    emit stateChanged();
}

QCoro::Task<> RangeReporterProvider::send(QString email, QString name, QString note) {
    const EntryAlive alive(this);
    // Judging by the later calls, the first flag is true only while the report is under way, and
    // the second only after it succeeded.
    setState(m_state.copyWith(true, false));
    auto &ranges = m_container.read(rangeRepositoryProvider);
    const qint64 rangeId = m_rangeId;
    const ReportResult result = co_await ranges.report(email, name, note, rangeId);
    // The entry may have been removed during the await; its state is then left untouched.
    if (!alive)
        co_return;
    // Any result that is not a ServerFailure counts as sent.
    if (const auto *failure = std::get_if<ServerFailure>(&result))
        setState(m_state.copyWith(false, false, failure->message()));
    else
        setState(m_state.copyWith(false, true));
}

void RangeReporterProvider::submit(const QString &email, const QString &name, const QString &note) {
    startDetached(send(email, name, note),
                  QStringLiteral("Sending a note about range %1").arg(m_rangeId));
}

} // namespace velarin
