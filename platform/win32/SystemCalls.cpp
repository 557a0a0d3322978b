// The system's calls behind the seam. Each is wrapped: the address of a function imported
// from a DLL is known only at load time, and the table must be set before any constructor.
#include "platform/win32/SystemCalls.h"

namespace drahtolin {

namespace {

HANDLE WINAPI SystemCreateFileA(LPCSTR name, DWORD access, DWORD share,
                                LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                HANDLE templateFile) {
  return ::CreateFileA(name, access, share, security, disposition, flags, templateFile);
}

DWORD WINAPI SystemGetFileType(HANDLE file) {
  return ::GetFileType(file);
}

BOOL WINAPI SystemWriteFile(HANDLE file, LPCVOID data, DWORD size, LPDWORD written,
                            LPOVERLAPPED overlapped) {
  return ::WriteFile(file, data, size, written, overlapped);
}

BOOL WINAPI SystemCloseHandle(HANDLE handle) {
  return ::CloseHandle(handle);
}

constexpr TSystemCalls SystemCallTable = {SystemCreateFileA, SystemGetFileType, SystemWriteFile,
                                          SystemCloseHandle};

}  // namespace

const TSystemCalls libraryCalls = SystemCallTable;
constinit TSystemCalls systemCalls = SystemCallTable;

}  // namespace drahtolin
