/*
 * Finds the parts of a text that a search matched and wraps them in coloured spans. inVerse
 * matches the folded verse and maps the matches back to the shown letters through FoldedText. When
 * that finds nothing, it matches the folded simple spelling instead and marks the shown words at
 * the same word positions. inText collects the matches of every query before mergedSpans.
 * markedHtml escapes plain text, and markHtml matches only the text between tags and entities,
 * then writes the marks back piece by piece.
 */
#include "search_marks.h"

#include "core/utils/folded_text.h"
#include "core/utils/helpers.h"

#include <QRegularExpression>

#include <set>

namespace velarin {
namespace {

// The words of a text: the runs between spaces that hold something matching keeps.
QList<TextSpan> wordsOf(const QString &text) {
    QList<TextSpan> words;
    qsizetype start = -1;
    bool kept = false;
    // The loop runs one past the end so that the last word, with no space after it, is closed too:
    // "ab c" gives {0,2} and {3,4}.
    for (qsizetype index = 0; index <= text.size(); ++index) {
        const bool boundary = index == text.size() || text.at(index).isSpace();
        if (!boundary) {
            if (start < 0)
                start = index;
            // A run whose every unit folds to a null character is not a word, so it takes no word
            // position.
            kept = kept || !Helpers::foldUnitForMatching(text.at(index)).isNull();
            continue;
        }
        if (start >= 0 && kept)
            words.append({start, index});
        start = -1;
        kept = false;
    }
    return words;
}

// The positions among `words` of the words that `spans` touch.
std::set<qsizetype> wordPositions(const QList<TextSpan> &words, const QList<TextSpan> &spans) {
    std::set<qsizetype> positions;
    for (const TextSpan &span : spans)
        for (qsizetype position = 0; position < words.size(); ++position)
            if (words[position].start < span.end && span.start < words[position].end)
                positions.insert(position);
    return positions;
}

QList<TextSpan> throughSimpleSpelling(const QString &shown, const QString &simple,
                                      const LikePattern &pattern) {
    const QString foldedSimple = Helpers::foldForMatching(simple);
    const QList<TextSpan> simpleWords = wordsOf(foldedSimple);
    const QList<TextSpan> shownWords = wordsOf(shown);
    // Word positions only line up when both spellings have the same number of words, so otherwise
    // nothing is marked.
    if (simpleWords.size() != shownWords.size())
        return {};
    QList<TextSpan> spans;
    for (const qsizetype position : wordPositions(simpleWords, pattern.find(foldedSimple)))
        spans.append(shownWords[position]);
    return mergedSpans(spans);
}

QString markSpan(const QString &escapedText, const QColor &color) {
    return QStringLiteral("<span style=\"background-color:%1\">%2</span>")
        .arg(color.name(), escapedText);
}

} // namespace

QList<TextSpan> SearchMarks::inVerse(const QString &shown, const QString &simple,
                                     const QString &query) {
    // The query is folded like the verse so that both sides compare alike.
    const LikePattern pattern(Helpers::foldForMatching(query));
    const FoldedText folded(shown);
    QList<TextSpan> spans;
    for (const TextSpan &span : pattern.find(folded.text()))
        spans.append({folded.sourceStart(span.start), folded.sourceEnd(span.end)});
    // The simple spelling is tried only when the shown verse itself has no match.
    return spans.isEmpty() ? throughSimpleSpelling(shown, simple, pattern) : mergedSpans(spans);
}

QList<TextSpan> SearchMarks::inText(const QString &text, const QStringList &queries) {
    QList<TextSpan> spans;
    for (const QString &query : queries)
        spans += LikePattern(Helpers::foldForSearch(query)).find(text);
    return mergedSpans(spans);
}

QString SearchMarks::markedHtml(const QString &text, const QList<TextSpan> &spans,
                                const QColor &color) {
    QString html;
    qsizetype done = 0;
    for (const TextSpan &span : spans) {
        // `done` is where the last span ended; the gap up to the next span is escaped unmarked.
        html += text.mid(done, span.start - done).toHtmlEscaped();
        html += markSpan(text.mid(span.start, span.end - span.start).toHtmlEscaped(), color);
        done = span.end;
    }
    return html + text.mid(done).toHtmlEscaped();
}

// The text runs are matched as one text; a match across a tag is marked on each side of it.
QString SearchMarks::markHtml(const QString &html, const QStringList &queries,
                              const QColor &color) {
    // Tags and entities are never matched or split, so a mark never lands inside a tag or cuts an
    // entity apart.
    static const QRegularExpression opaque(QStringLiteral("<[^>]*>|&[#A-Za-z0-9]+;"));
    // A run's text is copied unchanged, so `length` holds in both the HTML and the joined text.
    struct Run {
        qsizetype htmlStart;
        qsizetype textStart;
        qsizetype length;
    };
    QList<Run> runs;
    QString text;
    qsizetype done = 0;
    const auto addRun = [&](qsizetype end) {
        // Two adjacent tags leave an empty gap, which adds no run.
        if (end > done) {
            runs.append({done, text.size(), end - done});
            text += html.mid(done, end - done);
        }
    };
    for (const QRegularExpressionMatch &match : opaque.globalMatch(html)) {
        addRun(match.capturedStart());
        done = match.capturedEnd();
    }
    addRun(html.size());

    const QList<TextSpan> spans = inText(text, queries);
    // With no match the HTML is returned exactly as given.
    if (spans.isEmpty())
        return html;
    QString marked;
    qsizetype htmlDone = 0;
    for (const Run &run : runs) {
        marked += html.mid(htmlDone, run.htmlStart - htmlDone);
        qsizetype at = run.textStart;
        const qsizetype runEnd = run.textStart + run.length;
        for (const TextSpan &span : spans) {
            // Each span is clipped to the run. With runs at 0–2 and 2–4 of the joined text, span
            // {1,3} becomes {1,2} in the first run and {2,3} in the second.
            const qsizetype from = std::max(span.start, run.textStart);
            const qsizetype to = std::min(span.end, runEnd);
            if (from >= to)
                continue;
            marked += text.mid(at, from - at);
            marked += markSpan(text.mid(from, to - from), color);
            at = to;
        }
        marked += text.mid(at, runEnd - at);
        htmlDone = run.htmlStart + run.length;
    }
    // Whatever follows the last run, such as a closing tag, is copied as is.
    return marked + html.mid(htmlDone);
}

} // namespace velarin
