#include "win32/Win32SaveDialog.h"

#include <vector>

#include "win32/TextEncoding.h"

namespace drahtolin::win32 {
namespace {

// Room for long paths; a name that would not fit is refused by the dialog itself.
constexpr std::size_t FileNameCapacity = 32768;

// The file types: each label and pattern ended by a NUL, the list by a second one.
std::string FilterOf(const TSaveDialogSettings& settings) {
  std::string filter = AnsiFromUtf8(settings.FilterLabel);
  filter.push_back('\0');
  filter += AnsiFromUtf8(settings.FilterPattern);
  filter.push_back('\0');
  for (const TSaveDialogFilter& more : settings.MoreFilters) {
    filter += AnsiFromUtf8(more.Label);
    filter.push_back('\0');
    filter += AnsiFromUtf8(more.Pattern);
    filter.push_back('\0');
  }
  filter.push_back('\0');
  return filter;
}

}  // namespace

bool ExecuteWin32SaveDialog(HWND owner, const TSaveDialogSettings& settings,
                            std::string& fileName) {
  const std::string filter = FilterOf(settings);
  const std::string defaultExtension = AnsiFromUtf8(settings.DefaultExt);
  std::vector<char> path(FileNameCapacity, '\0');
  const std::string initial = AnsiFromUtf8(fileName);
  if (initial.size() < path.size()) {
    initial.copy(path.data(), initial.size());
  }

  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
  dialog.Flags = OFN_EXPLORER;
  if (settings.HideReadOnly) {
    dialog.Flags |= OFN_HIDEREADONLY;
  }
  if (settings.EnableSizing) {
    dialog.Flags |= OFN_ENABLESIZING;
  }
  if (settings.OverwritePrompt) {
    dialog.Flags |= OFN_OVERWRITEPROMPT;
  }
  if (!settings.ShowPlacesBar) {
    dialog.FlagsEx = OFN_EX_NOPLACESBAR;
  }
  if (!GetSaveFileNameA(&dialog)) {
    // Cancelled, or the dialog could not be shown: either way the name stays.
    return false;
  }
  fileName = Utf8FromAnsi(path.data());
  return true;
}

}  // namespace drahtolin::win32
