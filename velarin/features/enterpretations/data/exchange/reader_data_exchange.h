#pragma once

#include "features/enterpretations/data/exchange/reader_data_section.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <optional>

namespace velarin {

// The file a reader exports their own data to and imports it from: one JSON object naming its
// format and version, with one key per section. A file is imported whole or not at all: every
// section present is checked before any is merged.
class ReaderDataExchange {
public:
    static const QString formatName;
    static constexpr int formatVersion = 1;

    explicit ReaderDataExchange(QList<ReaderDataSection *> sections);

    QByteArray exportDocument(const QDateTime &at = QDateTime::currentDateTimeUtc()) const;
    // Merges the file's sections into what is here, or changes nothing and says why not.
    std::optional<ImportRefusal> importDocument(const QByteArray &bytes) const;

private:
    QList<ReaderDataSection *> m_sections;
};

} // namespace velarin
