// Every error path of the object-file writer on Windows, each call failing in turn through
// the system-call table: the message the run ends with and what the file holds afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/win32/SystemCalls.h"
#include "tests/objectfile/FaultRun.h"
#include "tests/objectfile/ObjectFileTestSupport.h"

namespace drahtolin {
namespace {

namespace fs = std::filesystem;
using testsupport::OldContent;
using testsupport::ReadBytes;
using testsupport::RunEndsWith;
using testsupport::TTempDir;
using testsupport::WholeFaultRun;
using testsupport::WriteBytes;

enum class TCall { CreateFileA, WriteFile, CloseHandle };

// What the planted call does: fail with Error (0: fail leaving no error number), or, with
// Short, write only the first half of its bytes, at least one, or (Error 0) none.
struct TFault {
  TCall Call;
  int Nth;  // counted from 1, among the calls of its kind since the plant
  DWORD Error;
  bool Short = false;
};

// Plants one fault for the length of a test; counts the calls of its kind.
class TPlantedFault {
 public:
  explicit TPlantedFault(TFault fault) {
    fault_ = fault;
    calls_ = 0;
    systemCalls.CreateFileA = [](LPCSTR name, DWORD access, DWORD share,
                                 LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                 HANDLE templateFile) {
      if (IsPlanted(TCall::CreateFileA)) {
        ::SetLastError(fault_.Error);
        return INVALID_HANDLE_VALUE;
      }
      return libraryCalls.CreateFileA(name, access, share, security, disposition, flags,
                                      templateFile);
    };
    systemCalls.WriteFile = [](HANDLE file, LPCVOID data, DWORD size, LPDWORD written,
                               LPOVERLAPPED overlapped) -> BOOL {
      if (!IsPlanted(TCall::WriteFile)) {
        return libraryCalls.WriteFile(file, data, size, written, overlapped);
      }
      if (fault_.Short) {
        const DWORD part = fault_.Error == 0 ? 0 : (size > 1 ? size / 2 : size);
        if (part == 0) {
          *written = 0;
          return TRUE;
        }
        return libraryCalls.WriteFile(file, data, part, written, overlapped);
      }
      ::SetLastError(fault_.Error);
      return FALSE;
    };
    systemCalls.CloseHandle = [](HANDLE handle) -> BOOL {
      if (IsPlanted(TCall::CloseHandle)) {
        libraryCalls.CloseHandle(handle);  // closed all the same, as the writer expects
        ::SetLastError(fault_.Error);
        return FALSE;
      }
      return libraryCalls.CloseHandle(handle);
    };
  }
  ~TPlantedFault() { systemCalls = libraryCalls; }
  TPlantedFault(const TPlantedFault&) = delete;
  TPlantedFault& operator=(const TPlantedFault&) = delete;

  static int Calls() { return calls_; }

 private:
  static bool IsPlanted(TCall call) {
    if (call != fault_.Call) {
      return false;
    }
    return ++calls_ == fault_.Nth;
  }

  static inline TFault fault_{TCall::CreateFileA, 0, 0};
  static inline int calls_ = 0;
};

TEST(Win32FileErrorsTest, EachFailingCallEndsWithItsMessageAndLeavesTheFileAsSaid) {
  const struct {
    TFault Fault;
    const char* Message;
    std::string After;
  } cases[] = {
      // CreateFileA fails before it truncates: the old file keeps its bytes.
      {{TCall::CreateFileA, 1, ERROR_SHARING_VIOLATION}, "E/A-Fehler 32", OldContent},
      {{TCall::CreateFileA, 1, ERROR_ACCESS_DENIED}, "Dateizugriff verweigert", OldContent},
      {{TCall::CreateFileA, 1, ERROR_PATH_NOT_FOUND}, "Ungültiger Dateiname", OldContent},
      // A failure that left no number is a failure all the same.
      {{TCall::CreateFileA, 1, 0}, "E/A-Fehler 31", OldContent},
      // A failed write leaves the blocks before it.
      {{TCall::WriteFile, 1, ERROR_DISK_FULL}, "E/A-Fehler 112", ""},
      {{TCall::WriteFile, 2, ERROR_HANDLE_DISK_FULL},
       "E/A-Fehler 39",
       WholeFaultRun().substr(0, 128)},
      {{TCall::WriteFile, 3, ERROR_NO_DATA}, "E/A-Fehler 232", WholeFaultRun().substr(0, 256)},
      {{TCall::WriteFile, 2, 1, true}, "", WholeFaultRun()},  // short: the rest follows
      // Success without progress would repeat for ever: a device error.
      {{TCall::WriteFile, 2, 0, true}, "E/A-Fehler 1117", WholeFaultRun().substr(0, 128)},
      {{TCall::CloseHandle, 1, ERROR_INVALID_HANDLE}, "E/A-Fehler 6", WholeFaultRun()},
  };
  TTempDir dir;
  for (const auto& c : cases) {
    const fs::path path = dir.Path() / "kopf.qvlobj";
    WriteBytes(path, OldContent);
    std::string message;
    int calls = 0;
    {
      TPlantedFault fault(c.Fault);
      message = RunEndsWith(path.string());
      calls = TPlantedFault::Calls();
    }
    const std::string where = "call " + std::to_string(static_cast<int>(c.Fault.Call)) + " #" +
                              std::to_string(c.Fault.Nth) + " error " +
                              std::to_string(c.Fault.Error);
    ASSERT_GE(calls, c.Fault.Nth) << where << ": the planted call never came";
    EXPECT_EQ(message, c.Message) << where;
    EXPECT_EQ(ReadBytes(path), c.After) << where;
  }
}

}  // namespace
}  // namespace drahtolin
