#pragma once

// Runs the body of a read-only test as a user whom read-only files and folders hold back,
// which root is not.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#ifdef _WIN32
#include "tests/objectfile/ObjectFileTestSupport.h"
#else
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <sstream>
#endif

namespace drahtolin::testsupport {

// The user and group nobody of Debian and of most other systems.
constexpr unsigned UnprivilegedId = 65534;

#ifndef _WIN32
namespace unprivileged {

inline void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (count <= 0 && errno != EINTR) {
      return;
    }
    done += count > 0 ? static_cast<std::size_t>(count) : 0;
  }
}

// One record per result: "type line length-of-file length-of-message\n" and both texts.
inline std::string Record(int type, int line, const std::string& file, const std::string& text) {
  return std::to_string(type) + " " + std::to_string(line) + " " + std::to_string(file.size()) +
         " " + std::to_string(text.size()) + "\n" + file + text;
}

// In the child: becomes nobody, runs the body and sends back every result it reported.
[[noreturn]] inline void RunChild(int fd, const std::filesystem::path& folder,
                                  const std::function<void()>& body) {
  const char* refusal = nullptr;
  if (::chown(folder.c_str(), UnprivilegedId, UnprivilegedId) != 0) {
    refusal = "chown";
  } else if (::setgroups(0, nullptr) != 0 || ::setgid(UnprivilegedId) != 0 ||
             ::setuid(UnprivilegedId) != 0) {
    refusal = "setuid";
  } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    refusal = "nobody's access to the test's folder";
  }
  if (refusal != nullptr) {
    const std::string reason = std::strerror(errno);
    WriteAll(fd, Record(-1, 0, "", std::string(refusal) + ": " + reason));
    ::_exit(0);
  }
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
    try {
      body();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "exception as nobody: " << error.what();
    } catch (...) {
      ADD_FAILURE() << "exception as nobody";
    }
  }
  std::string report;
  for (int i = 0; i < results.size(); ++i) {
    const ::testing::TestPartResult& result = results.GetTestPartResult(i);
    report += Record(static_cast<int>(result.type()), result.line_number(),
                     result.file_name() != nullptr ? result.file_name() : "", result.message());
  }
  WriteAll(fd, report);
  ::_exit(0);
}

}  // namespace unprivileged

// Root writes through read-only files and folders, so as root the body runs in a child
// process that has become the user nobody, with `folder` (where the body works) given to
// that user first; the child's assertion results count in this test. The test is skipped,
// saying why, only where the user cannot be switched. Any other user runs the body itself.
inline void AsUnprivilegedUser(const std::filesystem::path& folder,
                               const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ends[0]);
    unprivileged::RunChild(ends[1], folder, body);
  }
  ::close(ends[1]);
  std::string report;
  char buffer[4096];
  ssize_t count;
  while ((count = ::read(ends[0], buffer, sizeof buffer)) != 0) {
    if (count > 0) {
      report.append(buffer, static_cast<std::size_t>(count));
    } else if (errno != EINTR) {
      break;
    }
  }
  ::close(ends[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the run as nobody ended with status " << status;

  std::istringstream records(report);
  int type, line;
  std::size_t fileSize, textSize;
  while (records >> type >> line >> fileSize >> textSize && records.get() == '\n') {
    std::string file(fileSize, '\0'), text(textSize, '\0');
    records.read(file.data(), static_cast<std::streamsize>(fileSize));
    records.read(text.data(), static_cast<std::streamsize>(textSize));
    if (type == -1) {
      GTEST_SKIP() << "running as root and unable to become the user nobody (" << text << ")";
    } else if (type == ::testing::TestPartResult::kSkip) {
      GTEST_SKIP() << text;
    } else if (type != ::testing::TestPartResult::kSuccess) {
      ADD_FAILURE_AT(file.c_str(), line) << "as nobody: " << text;
    }
  }
  ASSERT_TRUE(records.eof()) << "unreadable report of the run as nobody: " << report;
}
#else
// A Windows program cannot change its user. Where this one may write into read-only files
// (root under Wine, whose read-only attribute is the Unix write bit) the test is skipped; the
// Windows build runs the read-only tests once more as the user nobody.
inline void AsUnprivilegedUser(const std::filesystem::path& folder,
                               const std::function<void()>& body) {
  const std::filesystem::path probe = folder / "schreibschutz-probe";
  WriteBytes(probe, "");
  bool heldBack;
  {
    TReadOnlyFile readOnly(probe);
    heldBack = readOnly.Enforced();
  }
  std::filesystem::remove(probe);
  if (!heldBack) {
    GTEST_SKIP() << "this user may write into read-only files (root under Wine), and a "
                    "Windows program cannot switch to another user";
  }
  body();
}
#endif

}  // namespace drahtolin::testsupport
