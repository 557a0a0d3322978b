// What Windows refuses in a file name, for a backend that writes where Windows' rules are the
// users' expectation but no Windows checks them.
#include "objectfile/WindowsFileNames.h"

#include <string_view>

#include "objectfile/InOutError.h"
#include "text/Utf8.h"

namespace drahtolin {
namespace {

// The longest name of one folder entry, in UTF-16 units (NTFS, FAT's long names).
constexpr std::size_t LongestName = 255;

bool ForbiddenInName(char32_t character) {
  constexpr std::u32string_view Forbidden = U"<>:\"|?*";
  return character < U' ' || Forbidden.find(character) != std::u32string_view::npos;
}

}  // namespace

int WindowsFileNameError(const std::string& name) {
  if (name.empty()) {
    return errorcode::PathNotFound;
  }
  std::size_t units = 0;
  bool folder = false;
  std::size_t i = 0;
  while (i < name.size()) {
    std::size_t length = 0;
    const char32_t character = DecodeUtf8At(name, i, length);
    if (length == 0 || ForbiddenInName(character)) {
      return errorcode::InvalidName;
    }
    folder = folder || character == U'/' || character == U'\\';
    units += character > 0xFFFF ? 2 : 1;
    i += length;
  }
  if (units > LongestName) {
    return errorcode::FileNameTooLong;
  }
  if (folder) {
    return errorcode::PathNotFound;  // no folder exists to hold the file
  }
  return WindowsCreatedName(name).empty() ? errorcode::AccessDenied : 0;
}

std::string WindowsCreatedName(const std::string& name) {
  const std::size_t last = name.find_last_not_of(". ");
  return last == std::string::npos ? std::string() : name.substr(0, last + 1);
}

}  // namespace drahtolin
