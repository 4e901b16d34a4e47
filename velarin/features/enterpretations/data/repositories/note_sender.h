#pragma once

#include "features/enterpretations/domain/repositories/range_repository.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace velarin {

class ProviderContainer;

// Sends a reader's correction note about a range to the publisher's backend and turns a note it
// did not take into the message the dialog shows.
class NoteSender {
public:
    explicit NoteSender(ProviderContainer &container) : m_container(container) {}

    // True once the backend took the note. Otherwise a ServerFailure whose message, in the
    // reader's language, names the first field the backend rejected in a "message" object of its
    // JSON answer ("user_name", "user_email", then "note"), or says that the note was not sent.
    QCoro::Task<ReportResult> send(QString email, QString name, QString note, qint64 rangeId);

private:
    ProviderContainer &m_container;
};

} // namespace velarin
