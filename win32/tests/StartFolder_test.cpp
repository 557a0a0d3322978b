// The window program's working folder at start: the current one where files can be made there,
// the Documents folder the system knows when started in the program's own folder or in one
// that is gone.
#include "win32/StartFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <shlobj.h>

#include <string>

namespace drahtolin::win32 {
namespace {

// Through the older call, which names the same folder: the reference does not ask the way
// the code under test asks.
std::wstring Documents() {
  wchar_t folder[MAX_PATH];
  return SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder))
             ? std::wstring(folder)
             : std::wstring();
}

std::wstring Current() {
  wchar_t folder[MAX_PATH];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
  return std::wstring(folder, length);
}

class StartFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = Current(); }
  void TearDown() override { SetCurrentDirectoryW(before_.c_str()); }

  std::wstring before_;
};

TEST_F(StartFolderTest, AWritableFolderStays) {
  wchar_t temp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  std::wstring folder = std::wstring(temp) + L"drahtolin-start";
  CreateDirectoryW(folder.c_str(), nullptr);
  ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
  const std::wstring settled = SettleStartFolder();
  EXPECT_EQ(Current(), settled);
  EXPECT_EQ(CompareStringOrdinal(settled.c_str(), -1, folder.c_str(), -1, TRUE), CSTR_EQUAL);
  // The probe left nothing behind.
  SetCurrentDirectoryW(before_.c_str());
  EXPECT_TRUE(RemoveDirectoryW(folder.c_str()));
}

TEST_F(StartFolderTest, TheProgramsOwnFolderGivesWayToDocuments) {
  const std::wstring documents = Documents();
  ASSERT_FALSE(documents.empty());
  wchar_t program[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  ASSERT_GT(length, 0u);
  std::wstring folder(program, length);
  folder.resize(folder.find_last_of(L"\\/"));
  ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
  EXPECT_EQ(SettleStartFolder(), documents);
  EXPECT_EQ(CompareStringOrdinal(Current().c_str(), -1, documents.c_str(), -1, TRUE), CSTR_EQUAL);
}

// Documents moved elsewhere (as OneDrive moves it) and not there yet: the folder the system
// names now, made, not the profile's old one.
TEST_F(StartFolderTest, MovedDocumentsAreFollowed) {
  constexpr wchar_t Key[] =
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
  HKEY folders = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, Key, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &folders),
            ERROR_SUCCESS);
  wchar_t before[MAX_PATH * 2] = L"";
  DWORD size = sizeof before;
  DWORD type = REG_EXPAND_SZ;
  const bool hadValue = RegQueryValueExW(folders, L"Personal", nullptr, &type,
                                         reinterpret_cast<BYTE*>(before), &size) == ERROR_SUCCESS;
  wchar_t temp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  const std::wstring moved = std::wstring(temp) + L"drahtolin-verschoben";
  RemoveDirectoryW(moved.c_str());
  ASSERT_EQ(RegSetValueExW(folders, L"Personal", 0, REG_EXPAND_SZ,
                           reinterpret_cast<const BYTE*>(moved.c_str()),
                           static_cast<DWORD>((moved.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  wchar_t program[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring folder(program, length);
  folder.resize(folder.find_last_of(L"\\/"));
  SetCurrentDirectoryW(folder.c_str());
  const std::wstring settled = SettleStartFolder();
  const std::wstring now = Current();
  // The user's own folder as it was, whatever the checks found.
  if (hadValue) {
    RegSetValueExW(folders, L"Personal", 0, type, reinterpret_cast<const BYTE*>(before), size);
  } else {
    RegDeleteValueW(folders, L"Personal");
  }
  RegCloseKey(folders);
  SetCurrentDirectoryW(before_.c_str());
  EXPECT_EQ(CompareStringOrdinal(settled.c_str(), -1, moved.c_str(), -1, TRUE), CSTR_EQUAL)
      << std::string(settled.begin(), settled.end());
  EXPECT_EQ(CompareStringOrdinal(now.c_str(), -1, moved.c_str(), -1, TRUE), CSTR_EQUAL);
  // The system may have put its desktop.ini into the folder it made.
  DeleteFileW((moved + L"\\desktop.ini").c_str());
  RemoveDirectoryW(moved.c_str());
}

// A start folder that is gone (a medium taken out, a share gone away) or that names a file
// cannot be made the current one here: Windows and Wine keep the current folder from being
// removed. It is planted instead.
TEST_F(StartFolderTest, AFolderThatIsGoneGivesWayToDocuments) {
  const std::wstring documents = Documents();
  ASSERT_FALSE(documents.empty());
  wchar_t temp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  const std::wstring gone = std::wstring(temp) + L"drahtolin-gone";
  RemoveDirectoryW(gone.c_str());
  ASSERT_EQ(GetFileAttributesW(gone.c_str()), INVALID_FILE_ATTRIBUTES);
  const std::wstring file = std::wstring(temp) + L"drahtolin-start.txt";
  const HANDLE made = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  CloseHandle(made);
  for (const std::wstring& planted : {gone, gone + L"\\unter", file}) {
    ASSERT_TRUE(SetCurrentDirectoryW(temp));
    const std::wstring settled = SettleStartFolderFrom(planted);
    EXPECT_EQ(CompareStringOrdinal(settled.c_str(), -1, documents.c_str(), -1, TRUE), CSTR_EQUAL)
        << std::string(planted.begin(), planted.end());
    EXPECT_EQ(CompareStringOrdinal(Current().c_str(), -1, documents.c_str(), -1, TRUE), CSTR_EQUAL);
  }
  DeleteFileW(file.c_str());
}

}  // namespace
}  // namespace drahtolin::win32
