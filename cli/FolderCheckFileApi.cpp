/*
 * Judges a file name by its text and by the folders on disk, testing for a NUL first, then the
 * folder, then the name itself, so the first fault found gives the error number. FolderExists
 * keeps its answers in folderExists_, those for missing folders too.
 */
#include "cli/FolderCheckFileApi.h"

#include <filesystem>
#include <system_error>

#include "cli/TablePaths.h"
#include "objectfile/InOutError.h"

namespace drahtolin {

namespace {

#ifdef _WIN32
constexpr const char* Separators = "/\\";
#else
constexpr const char* Separators = "/";
#endif

}  // namespace

int TFolderCheckFileApi::CreateAlways(const std::string& fileName, TFileHandle& handle) {
  if (fileName.find('\0') != std::string::npos) {
    return errorcode::InvalidName;
  }
  const std::string::size_type slash = fileName.find_last_of(Separators);
  const std::string folder = slash == std::string::npos ? "." : fileName.substr(0, slash + 1);
  if (!FolderExists(folder)) {
    return errorcode::PathNotFound;
  }
  // Opening a folder for writing is refused; a name ending in a separator names one too.
  std::error_code error;
  // Without a separator slash + 1 wraps to 0, which equals the size only for an empty name.
  if (slash + 1 == fileName.size() || std::filesystem::is_directory(PathOfUtf8(fileName), error)) {
    return errorcode::AccessDenied;
  }
  handle = 0;
  return 0;
}

bool TFolderCheckFileApi::FolderExists(const std::string& folder) {
  const auto known = folderExists_.find(folder);
  if (known != folderExists_.end()) {
    return known->second;
  }
  std::error_code error;
  const bool exists = std::filesystem::is_directory(PathOfUtf8(folder), error);
  folderExists_.emplace(folder, exists);
  return exists;
}

}  // namespace drahtolin
