/*
 * Guards Range's two optional attachments: each can be written at most once and must be written
 * before it is read, and either misuse throws UsageError naming the member.
 */
#include "range.h"

#include "core/errors/failure.h"

namespace velarin {
namespace {

// Returns the stored value by reference, so the result stays valid only while the Range it came
// from lives.
template <class T> const T &requireSet(const std::optional<T> &value, const char *name) {
    if (!value)
        throw UsageError(
            QStringLiteral("Range.%1 was read before it was set").arg(QLatin1String(name)));
    return *value;
}

template <class T> void setOnce(std::optional<T> &slot, const T &value, const char *name) {
    if (slot)
        throw UsageError(QStringLiteral("Range.%1 is already set").arg(QLatin1String(name)));
    slot = value;
}

} // namespace

const Chapter &Range::chapter() const {
    return requireSet(m_chapter, "chapter");
}

const RangeTranslation &Range::translation() const {
    return requireSet(m_translation, "translation");
}

void Range::setChapter(const Chapter &chapter) {
    setOnce(m_chapter, chapter, "chapter");
}

void Range::setTranslation(const RangeTranslation &translation) {
    setOnce(m_translation, translation, "translation");
}

} // namespace velarin
