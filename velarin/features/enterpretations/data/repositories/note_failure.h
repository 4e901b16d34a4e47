#pragma once

#include "core/network/request_error.h"

#include <QString>

namespace velarin {

// The localization key of the message for a note the backend did not take: the first field it
// names in a "message" object of its JSON answer ("user_name", "user_email", then "note"), or
// "Note_send_failed" for any other failure.
QString noteFailureKey(const RequestError &error);

} // namespace velarin
