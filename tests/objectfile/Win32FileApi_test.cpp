// The text file writer through the Windows file calls: what CreateFileA answers for each kind
// of bad name, read-only files, and names in UTF-8.
#include "platform/win32/FileApi.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "objectfile/InOutError.h"
#include "objectfile/TextFileWriter.h"
#include "tests/objectfile/ObjectFileTestSupport.h"
#include "tests/objectfile/UnprivilegedRun.h"

namespace drahtolin {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TReadOnlyFile;
using testsupport::TTempDir;
using testsupport::WriteBytes;

// Everything under a folder: each entry's kind, attributes and, for files, its bytes.
std::map<std::wstring, std::string> Snapshot(const fs::path& root) {
  std::map<std::wstring, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string description = std::to_string(static_cast<int>(entry.status().type())) + ":" +
                              std::to_string(::GetFileAttributesW(entry.path().c_str()));
    if (entry.is_regular_file()) {
      description += ":" + ReadBytes(entry.path());
    }
    entries[entry.path().wstring()] = description;
  }
  return entries;
}

// The error number of a failed Open, 0 after a successful one (the file is then closed).
int OpenErrorCode(const std::string& name, std::string* message = nullptr) {
  TTextFileWriter writer;
  try {
    writer.Open(name);
  } catch (const EInOutError& error) {
    EXPECT_FALSE(writer.IsOpen());
    if (message != nullptr) {
      *message = error.Message();
    }
    return error.ErrorCode;
  }
  writer.Close();
  return 0;
}

// The UTF-8 form of a folder's path, as Drahtolin holds names.
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

class Win32FileApiTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return Utf8(dir_.Path()) + "\\" + name; }

  TTempDir dir_;
};

TEST_F(Win32FileApiTest, OpenCreatesOrReplacesTheWholeFile) {
  const std::string name = PathOf("kopf.qvlobj");
  for (const bool exists : {false, true}) {
    SCOPED_TRACE(exists ? "existing file" : "new file");
    if (exists) {
      WriteBytes(name, std::string(1000, 'A') + "\nalte Zeile\n");
    }
    TTextFileWriter writer;
    writer.Open(name);
    writer.WriteText(std::string(300, 'k'));
    writer.EndLine();
    writer.WriteText("x");
    writer.EndLine();
    writer.Close();
    EXPECT_EQ(ReadBytes(name), std::string(300, 'k') + "\r\nx\r\n");
  }
}

TEST_F(Win32FileApiTest, FailedOpenCreatesNothingAndLeavesFilesUntouched) {
  WriteBytes(PathOf("alt.qvlobj"), "alter Inhalt\r\n");
  fs::create_directory(dir_.Path() / "ordner");
  WriteBytes(PathOf("ordner\\drin.qvlobj"), "drin\r\n");

  struct TCase {
    const char* what;
    std::string name;
    int code;
    const char* message;
  };
  const TCase cases[] = {
      {"missing folder", PathOf("fehlt\\neu.qvlobj"), 3, "Ungültiger Dateiname"},
      {"a file as folder", PathOf("alt.qvlobj\\neu.qvlobj"), 3, "Ungültiger Dateiname"},
      {"an existing folder", PathOf("ordner"), 5, "Dateizugriff verweigert"},
      {"a wildcard", PathOf("neu*.qvlobj"), 123, "E/A-Fehler 123"},
      {"a question mark", PathOf("neu?.qvlobj"), 123, "E/A-Fehler 123"},
      {"300 characters", PathOf(std::string(300, 'p')), 206, "E/A-Fehler 206"},
      {"NUL inside", PathOf("alt.qvlobj") + std::string(1, '\0') + "x", 123, "E/A-Fehler 123"},
      {"no valid UTF-8",
       PathOf("S\xFC"
              "d.qvlobj"),
       123, "E/A-Fehler 123"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = Snapshot(dir_.Path());
    std::string message;
    EXPECT_EQ(OpenErrorCode(c.name, &message), c.code);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(Snapshot(dir_.Path()), before);
  }
}

TEST_F(Win32FileApiTest, NamesAreUtf8AndReachTheFileSystemAsTheyAre) {
  // "Süd.qvlobj": the ANSI code pages of Western Europe hold "ü".
  const std::string sued =
      "S\xC3\xBC"
      "d.qvlobj";
  ASSERT_EQ(OpenErrorCode(PathOf(sued)), 0);
  EXPECT_TRUE(fs::exists(dir_.Path() / L"S\u00FCd.qvlobj"));
  // 259 characters are allowed, counted as characters: each "ä" is two bytes of UTF-8.
  const std::string folder = Utf8(dir_.Path()) + "\\";
  std::string longest = folder;
  while (longest.size() < 259) {
    longest += 'l';
  }
  longest.replace(folder.size(), 2, "\xC3\xA4\xC3\xA4");
  EXPECT_EQ(OpenErrorCode(longest), 0);
  EXPECT_EQ(OpenErrorCode(longest + "x"), 206);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.Path()), fs::directory_iterator()), 2);
}

TEST_F(Win32FileApiTest, ACharacterTheAnsiCodePageLacksIsRefusedNotReplaced) {
  if (::GetACP() == CP_UTF8) {
    GTEST_SKIP() << "the ANSI code page is UTF-8, which holds every character";
  }
  // Greek, Cyrillic and Chinese capitals; no single-byte code page holds all three, and a
  // "best fit" would turn the omega into an "O".
  const std::wstring candidates = L"\u03A9\u0416\u4E2D";
  for (const wchar_t candidate : candidates) {
    BOOL usedDefault = FALSE;
    char ansi[8];
    const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &candidate, 1, ansi,
                                           sizeof ansi, nullptr, &usedDefault);
    if (size > 0 && !usedDefault) {
      continue;
    }
    const std::string utf8 = Utf8(fs::path(std::wstring(1, candidate) + L"mega.qvlobj"));
    SCOPED_TRACE(utf8);
    EXPECT_EQ(OpenErrorCode(PathOf(utf8)), errorcode::InvalidName);
    EXPECT_TRUE(fs::is_empty(dir_.Path()));
    return;
  }
  FAIL() << "the ANSI code page " << ::GetACP() << " holds all of the candidates";
}

// Wine's read-only attribute is the Unix write bit, which root ignores. Where the attribute
// holds this user back, Open must give 5 and leave the bytes; elsewhere the case is skipped
// (the Windows build runs it once more as an unprivileged user).
TEST_F(Win32FileApiTest, ReadOnlyFileRefusesAccessAndKeepsItsBytes) {
  testsupport::AsUnprivilegedUser(dir_.Path(), [&] {
    const std::string name = PathOf("schreibgeschuetzt.qvlobj");
    WriteBytes(name, "bleibt\r\n");
    TReadOnlyFile readOnly(name);
    std::string message;
    EXPECT_EQ(OpenErrorCode(name, &message), errorcode::AccessDenied);
    EXPECT_EQ(message, "Dateizugriff verweigert");
    EXPECT_EQ(ReadBytes(name), "bleibt\r\n");
  });
}

TEST_F(Win32FileApiTest, OnlyDevicesCountAsCharacterDevices) {
  TWin32FileApi api;
  struct TCase {
    std::string name;
    bool characterDevice;
  };
  for (const TCase& c : {TCase{"NUL", true}, TCase{PathOf("datei.qvlobj"), false}}) {
    SCOPED_TRACE(c.name);
    TFileHandle handle = -1;
    ASSERT_EQ(api.CreateAlways(c.name, handle), 0);
    EXPECT_EQ(api.IsCharacterDevice(handle), c.characterDevice);
    EXPECT_EQ(api.Write(handle, "abc", 3), 0);
    EXPECT_EQ(api.Close(handle), 0);
  }
}

TEST_F(Win32FileApiTest, FailedWritesAndClosesAnswerTheSystemsOwnNumbers) {
  const std::string name = PathOf("lesen.qvlobj");
  WriteBytes(name, "nur lesen");
  const HANDLE readOnlyHandle = ::CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(readOnlyHandle, INVALID_HANDLE_VALUE);
  TWin32FileApi api;
  const TFileHandle handle = reinterpret_cast<TFileHandle>(readOnlyHandle);
  EXPECT_EQ(api.Write(handle, "abc", 3), ERROR_ACCESS_DENIED);
  EXPECT_EQ(api.Close(handle), 0);
  // A value that never names an open handle (handles are multiples of four).
  EXPECT_EQ(api.Close(static_cast<TFileHandle>(0x7FFFFFF1)), ERROR_INVALID_HANDLE);
  EXPECT_EQ(ReadBytes(name), "nur lesen");
}

}  // namespace
}  // namespace drahtolin
