#pragma once

#include "core/errors/failure.h"
#include "sql_value.h"

namespace velarin {

// The one row of a result that must hold exactly one; throws NoElementError or
// TooManyElementsError otherwise.
inline const SqlRow &requireSingleRow(const SqlRows &rows) {
    if (rows.isEmpty())
        throw NoElementError();
    if (rows.size() > 1)
        throw TooManyElementsError();
    return rows.first();
}

} // namespace velarin
