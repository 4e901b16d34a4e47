#include "sql_value.h"

#include "date_time_codec.h"

namespace velarin {

QString sqlValueToText(const SqlValue &value) {
    struct Visitor {
        QString operator()(std::nullptr_t) const { return QStringLiteral("null"); }
        QString operator()(qint64 v) const { return QString::number(v); }
        QString operator()(double v) const { return QString::number(v, 'g', 17); }
        QString operator()(const QString &v) const { return v; }
        QString operator()(const QByteArray &v) const { return QString::fromUtf8(v); }
        QString operator()(const QDateTime &v) const { return formatDateTime(v); }
    };
    return std::visit(Visitor{}, value);
}

SqlRow::SqlRow(std::shared_ptr<const QStringList> names, QList<SqlValue> values)
    : m_names(std::move(names)), m_values(std::move(values)) {}

const SqlValue *SqlRow::find(QStringView name) const {
    return at(m_names->indexOf(name));
}

const QStringList &resultNames(const SqlRows &rows) {
    static const QStringList none;
    return rows.isEmpty() ? none : rows.first().names();
}

} // namespace velarin
