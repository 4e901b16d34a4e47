/*
 * Turns a LIKE pattern into a case-insensitive regular expression that locates the spans the
 * pattern covers, and merges overlapping spans. Leading and trailing "%" are stripped before the
 * expression is built, and the lazy ".*?" keeps each match as short as it can be.
 */
#include "like_pattern.h"

#include <algorithm>

namespace velarin {
namespace {

// Character by character, not unit by unit: a character beyond the Basic Multilingual Plane is
// escaped whole, as "_" (the expression's ".") takes it whole.
QString expressionFor(const QString &pattern) {
    QString expression;
    for (const char32_t character : pattern.toUcs4()) {
        // Lazy matching means "a%b" in "ab ab" marks "ab" twice, rather than one span from the
        // first a to the last b.
        if (character == U'%')
            expression += QLatin1String(".*?");
        else if (character == U'_')
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString::fromUcs4(&character, 1));
    }
    return expression;
}

bool isWildcard(QChar unit) {
    return unit == QLatin1Char('%') || unit == QLatin1Char('_');
}

} // namespace

// An empty pattern also counts as marking nothing, because all_of is true on an empty range.
LikePattern::LikePattern(const QString &pattern)
    : m_marksNothing(std::all_of(pattern.begin(), pattern.end(), isWildcard)) {
    // The leading and trailing "%" add nothing to what is marked.
    QString core = pattern;
    // Stripping turns "%a%" into "a", so a match covers only the a and not the text around it.
    while (core.startsWith(QLatin1Char('%')))
        core.remove(0, 1);
    while (core.endsWith(QLatin1Char('%')))
        core.chop(1);
    m_expression =
        QRegularExpression(expressionFor(core), QRegularExpression::CaseInsensitiveOption |
                                                    QRegularExpression::DotMatchesEverythingOption |
                                                    QRegularExpression::UseUnicodePropertiesOption);
}

QList<TextSpan> LikePattern::find(const QString &text) const {
    QList<TextSpan> spans;
    // An expression that fails to compile yields no spans rather than an error.
    if (m_marksNothing || !m_expression.isValid())
        return spans;
    for (const QRegularExpressionMatch &match : m_expression.globalMatch(text))
        if (match.capturedLength() > 0)
            spans.append({match.capturedStart(), match.capturedEnd()});
    return spans;
}

QList<TextSpan> mergedSpans(QList<TextSpan> spans) {
    // Sorting by start alone is enough, because the loop extends the last merged span to the
    // furthest end it meets.
    std::sort(spans.begin(), spans.end(),
              [](const TextSpan &a, const TextSpan &b) { return a.start < b.start; });
    QList<TextSpan> merged;
    for (const TextSpan &span : spans) {
        // "<=" also merges spans that only touch: [0,2) and [2,4) become [0,4).
        if (!merged.isEmpty() && span.start <= merged.last().end)
            merged.last().end = std::max(merged.last().end, span.end);
        else
            merged.append(span);
    }
    return merged;
}

} // namespace velarin
