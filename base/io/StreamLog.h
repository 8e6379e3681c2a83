#pragma once
// The "tarvo.io" channels of the object streams and their registries.
#include "base/log/Log.h"

namespace tarvo::io {

LogChannel& io_error_log();
LogChannel& io_warning_log();

} // namespace tarvo::io
