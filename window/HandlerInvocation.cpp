/*
 * Turns whatever escapes a handler into an error box and a false result.
 */
#include "window/HandlerInvocation.h"

#include <exception>
#include <new>

#include "arith/Exception.h"
#include "window/MessageBoxes.h"

namespace drahtolin {

bool InvokeHandler(const std::function<void()>& handler) noexcept {
  // std::bad_alloc derives from std::exception, so its clause must come first for its own text to
  // appear.
  try {
    handler();
    return true;
  } catch (const Exception& error) {
    ShowErrorBox(error.Message());
  } catch (const std::bad_alloc&) {
    ShowErrorBox("Zu wenig Arbeitsspeicher");
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  } catch (...) {
    ShowErrorBox("Unbekannter Fehler");
  }
  return false;
}

}  // namespace drahtolin
