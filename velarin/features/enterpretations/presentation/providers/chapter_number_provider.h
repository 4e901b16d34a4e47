#pragma once

#include "core/providers/integer_state.h"
#include "core/providers/provider.h"

namespace velarin {

// The number of the chapter on screen; starts at 1.
extern const ServiceProvider<IntegerState> chapterNumberProvider;

} // namespace velarin
