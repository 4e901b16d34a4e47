#pragma once

#include "core/utils/like_pattern.h"
#include "themes/palette.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velarin {

// Where a search card marks what the search matched, and the marked HTML. The search matches a
// verse through its own text or its simple spelling, both folded (Helpers::foldForMatching), and
// a translation through the typed text or its simplified Chinese form; the marks follow the same
// rules, on the text as shown.
class SearchMarks {
public:
    SearchMarks() = delete;

    // The spans of a verse as shown (with its marks) that `query` matches: where the folded
    // verse matches, the letters with their marks; otherwise, where only its simple spelling
    // matches, the shown words at the word positions matched there, when both spellings have as
    // many words; else none.
    static QList<TextSpan> inVerse(const QString &shown, const QString &simple,
                                   const QString &query);
    // The spans of a plain text that any of `queries` matches.
    static QList<TextSpan> inText(const QString &text, const QStringList &queries);
    // `text` escaped as HTML, each span on `color`.
    static QString markedHtml(const QString &text, const QList<TextSpan> &spans,
                              const QColor &color = Palette::light().searchMark);
    // Marks in HTML the text between its tags and entities that any of `queries` matches.
    static QString markHtml(const QString &html, const QStringList &queries,
                            const QColor &color = Palette::light().searchMark);
};

} // namespace velarin
