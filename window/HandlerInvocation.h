#pragma once

#include <functional>

namespace drahtolin {

// Runs one event handler. An error that escapes it ends the handler and is shown in the
// default error box; it never travels on through Qt's event dispatch. Returns false when
// the handler ended with an error.
bool InvokeHandler(const std::function<void()>& handler) noexcept;

}  // namespace drahtolin
