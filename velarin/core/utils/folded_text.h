#pragma once

#include <QList>
#include <QString>

namespace velarin {

// A text folded as Helpers::foldForMatching folds it, remembering where each folded unit came
// from, so that a match in the folded text can be marked in the text as shown.
class FoldedText {
public:
    explicit FoldedText(const QString &original);

    const QString &text() const { return m_text; }
    // The units of the original that the folded units [from, to) came from: from the first one's
    // source to the end of the last one's, the marks that follow it included.
    qsizetype sourceStart(qsizetype from) const { return m_sources.at(from); }
    qsizetype sourceEnd(qsizetype to) const;

private:
    QString m_text;
    QList<qsizetype> m_sources;  // for each folded unit, its index in the original
    QList<qsizetype> m_nextKept; // for each folded unit, where the next kept unit starts
};

} // namespace velarin
