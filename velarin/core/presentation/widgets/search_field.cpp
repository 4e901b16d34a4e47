#include "search_field.h"

#include "core/utils/helpers.h"

namespace velarin {

bool SearchField::isBlank(const QString &text) {
    return Helpers::foldForMatching(text).isEmpty();
}

} // namespace velarin
