#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

namespace velarin {

// Where a text was matched: units [start, end).
struct TextSpan {
    qsizetype start = 0;
    qsizetype end = 0;
    bool operator==(const TextSpan &other) const = default;
};

// The text an SQL `LIKE '%' || pattern || '%'` finds, located: "%" stands for any run of
// characters, "_" for any one character, and ASCII letters match either case. A pattern of
// wildcards only marks nothing: it matches everywhere.
class LikePattern {
public:
    explicit LikePattern(const QString &pattern);

    // Every match in `text`, left to right, none overlapping, each as short as it can be.
    QList<TextSpan> find(const QString &text) const;

private:
    QRegularExpression m_expression;
    bool m_marksNothing = false;
};

// The spans in order, overlapping or touching ones merged into one.
QList<TextSpan> mergedSpans(QList<TextSpan> spans);

} // namespace velarin
