#include "search_query.h"

#include "core/utils/chinese_converter.h"

#include <algorithm>

namespace velarin {

SearchQuery SearchQuery::of(const QString &typed) {
    return SearchQuery{typed, ChineseConverter::toSimplified(typed)};
}

QStringList SearchQuery::forms() const {
    return simplified == typed ? QStringList{typed} : QStringList{typed, simplified};
}

bool SearchQuery::containsArabicLetter(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar unit) {
        const char16_t code = unit.unicode();
        return (code >= u'\u0621' && code <= u'\u064A') || code == u'\u0671';
    });
}

} // namespace velarin
