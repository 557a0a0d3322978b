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

TEST_F(StartFolderTest, AFolderThatIsGoneGivesWayToDocuments) {
  wchar_t temp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  const std::wstring folder = std::wstring(temp) + L"drahtolin-gone";
  CreateDirectoryW(folder.c_str(), nullptr);
  ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
  if (!RemoveDirectoryW(folder.c_str())) {
    GTEST_SKIP() << "the system keeps the current folder from being removed";
  }
  EXPECT_EQ(SettleStartFolder(), Documents());
}

}  // namespace
}  // namespace drahtolin::win32
