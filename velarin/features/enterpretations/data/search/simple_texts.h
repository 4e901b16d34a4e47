#pragma once

#include "core/providers/provider.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

namespace velarin {

// The imla'i ("simple") spelling of every verse, as bundled beside the content database: one
// line per verse, "chapter TAB verse TAB text". Keyed by chapter and verse, so it fits any
// content file, whatever ids its rows have.
class SimpleTexts {
public:
    // Reads the bundled file; a file that cannot be read, or a line that does not parse, is left
    // out with a warning: search then finds what the verses' own text finds.
    static SimpleTexts fromFile(const QString &path);
    static SimpleTexts fromLines(const QString &lines);

    // The verse's simple text, empty when there is none.
    QString text(qint64 chapterNumber, qint64 verseNumber) const;
    qsizetype size() const { return m_texts.size(); }

private:
    QHash<QPair<qint64, qint64>, QString> m_texts;
};

// The simple texts of the installation, read once, on first use, from whichever thread asks
// first: the search reads them on the database worker before any match is shown, so views that
// mark matches find them read.
class SimpleTextSource {
public:
    explicit SimpleTextSource(QString path) : m_path(std::move(path)) {}

    const SimpleTexts &texts() const;

private:
    QString m_path;
    mutable std::once_flag m_read;
    mutable std::unique_ptr<const SimpleTexts> m_texts;
};

// Reads the simple texts bundled as assets/search/simple_text.tsv.
extern const ServiceProvider<SimpleTextSource> simpleTextSourceProvider;

} // namespace velarin
