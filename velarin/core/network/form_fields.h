#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace velarin {

// Name/value pairs of a query string or a form body, in order.
using FormFields = QList<std::pair<QString, QString>>;

// "name=value&…" with names and values percent-encoded.
QByteArray encodeFormFields(const FormFields &fields);

} // namespace velarin
