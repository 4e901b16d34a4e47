#include "reader_data_exchange.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace velarin {
namespace {

const QString formatKey = QStringLiteral("format");
const QString versionKey = QStringLiteral("version");
const QString exportedKey = QStringLiteral("exported");

} // namespace

const QString ReaderDataExchange::formatName = QStringLiteral("velarin-reader-data");

ReaderDataExchange::ReaderDataExchange(QList<ReaderDataSection *> sections)
    : m_sections(std::move(sections)) {}

QByteArray ReaderDataExchange::exportDocument(const QDateTime &at) const {
    QJsonObject document{{formatKey, formatName},
                         {versionKey, formatVersion},
                         {exportedKey, at.toUTC().toString(Qt::ISODate)}};
    for (const ReaderDataSection *section : m_sections)
        document.insert(section->key(), section->exported());
    return QJsonDocument(document).toJson();
}

std::optional<ImportRefusal> ReaderDataExchange::importDocument(const QByteArray &bytes) const {
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject document = parsed.object();
    if (error.error != QJsonParseError::NoError || !parsed.isObject() ||
        document.value(formatKey).toString() != formatName)
        return ImportRefusal::NotAnExport;
    const QJsonValue version = document.value(versionKey);
    if (!version.isDouble() || version.toInt() < 1)
        return ImportRefusal::Damaged;
    if (version.toInt() > formatVersion)
        return ImportRefusal::NewerVersion;
    for (const ReaderDataSection *section : m_sections) {
        const QJsonValue value = document.value(section->key());
        if (value.isUndefined())
            continue;
        if (const std::optional<ImportRefusal> refusal = section->check(value))
            return refusal;
    }
    for (ReaderDataSection *section : m_sections) {
        const QJsonValue value = document.value(section->key());
        if (!value.isUndefined())
            section->merge(value);
    }
    return std::nullopt;
}

} // namespace velarin
