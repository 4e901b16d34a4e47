/*
 * Folds each unit with Helpers::foldUnitForMatching and drops the null results. Parallel lists of
 * source indices let any folded range be mapped back to the original.
 */
#include "folded_text.h"

#include "helpers.h"

namespace velarin {

FoldedText::FoldedText(const QString &original) {
    m_text.reserve(original.size());
    m_sources.reserve(original.size());
    for (qsizetype index = 0; index < original.size(); ++index) {
        const QChar folded = Helpers::foldUnitForMatching(original.at(index));
        if (folded.isNull())
            continue;
        // A dropped mark joins the range of the kept unit before it: for "a", mark, "b",
        // m_nextKept becomes [2, 3].
        if (!m_sources.isEmpty())
            m_nextKept.append(index);
        m_text.append(folded);
        m_sources.append(index);
    }
    if (!m_sources.isEmpty())
        m_nextKept.append(original.size());
}

qsizetype FoldedText::sourceEnd(qsizetype to) const {
    return to <= 0 ? 0 : m_nextKept.at(to - 1);
}

} // namespace velarin
