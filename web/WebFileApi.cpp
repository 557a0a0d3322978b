/*
 * Turns created files into browser downloads: creation issues a handle number, and writes and
 * closes reach the page only while that number is open; failures come back as Windows error codes.
 */
#include "web/WebFileApi.h"

#include "frontend/WindowsFileNames.h"
#include "web/WebDom.h"

namespace drahtolin::web {
namespace {

constexpr int InvalidHandle = 6;
constexpr int InvalidParameter = 87;

}  // namespace

int TWebFileApi::CreateAlways(const std::string& fileName, TFileHandle& handle) {
  if (const int error = WindowsFileNameError(fileName); error != 0) {
    return error;
  }
  handle = ++lastHandle_;
  open_.emplace(handle, fileName);
  DomDownloadOpen(static_cast<int>(handle), WindowsCreatedName(fileName));
  return 0;
}

bool TWebFileApi::IsCharacterDevice(TFileHandle) {
  return false;
}

int TWebFileApi::Write(TFileHandle handle, const char* data, std::size_t size) {
  if (!open_.contains(handle)) {
    return InvalidHandle;
  }
  // The page's function takes an int size, so a larger one is refused here instead of wrapping
  // negative.
  if (size > 0x7FFFFFFF) {
    return InvalidParameter;
  }
  DomDownloadWrite(static_cast<int>(handle), data, static_cast<int>(size));
  return 0;
}

int TWebFileApi::Close(TFileHandle handle) {
  // Erasing first makes a second close return 6 without reaching the page.
  if (open_.erase(handle) == 0) {
    return InvalidHandle;
  }
  DomDownloadClose(static_cast<int>(handle));
  return 0;
}

}  // namespace drahtolin::web
