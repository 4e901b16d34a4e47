#include "failure.h"

namespace velarin {

Failure::~Failure() = default;

} // namespace velarin
