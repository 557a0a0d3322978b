/*
 * Exercises the POSIX file calls, directly and through the text file writer, on ordinary files,
 * folders, links, devices, pipes and FIFOs, and checks the Windows error numbers and German
 * messages that failures turn into. The fixture gives each of its tests a fresh folder. Tests of
 * refused names compare a snapshot of that folder before and after, so a file created, emptied or
 * removed on the way to the error shows up. Where a call might block, or where a limit holds for
 * the whole process, the test forks and the child answers through its exit code, because a failed
 * expectation there would not reach the parent.
 */
#include "platform/posix/FileApi.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "objectfile/InOutError.h"
#include "objectfile/TextFileWriter.h"
#include "tests/objectfile/UnprivilegedRun.h"

namespace drahtolin {
namespace {

namespace fs = std::filesystem;

// A missing file and an empty one both read as "", so a test that must tell them apart asks
// fs::exists as well.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The stream is a temporary and closes at the end of the statement, so the bytes are in the file
// before the next line runs. A failed open goes unreported here.
void WriteFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Everything under a folder: each entry's kind and, for files, its bytes and mode.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Describes a link itself, not its target; following the links that point at each other would
    // end in an error instead of an entry.
    const fs::file_status status = entry.symlink_status();
    std::string description = std::to_string(static_cast<int>(status.type())) + ":" +
                              std::to_string(static_cast<int>(status.permissions()));
    if (fs::is_regular_file(status)) {
      description += ":" + ReadFile(entry.path());
    }
    entries[entry.path().string()] = description;
  }
  return entries;
}

// Answers 0 when the open succeeds. Such a probe is not harmless to the file: it is opened for
// replacing and closed with nothing written, which leaves it empty.
int OpenErrorCode(const std::string& name) {
  TTextFileWriter writer;
  try {
    writer.Open(name);
  } catch (const EInOutError& error) {
    EXPECT_FALSE(writer.IsOpen());
    return error.ErrorCode;
  }
  writer.Close();
  return 0;
}

class PosixFileApiTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "drahtolin-writer-XXXXXX").string();
    // mkdtemp overwrites the six X in place, so afterwards pattern holds the name of the folder
    // that was made.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // Give back write permission that a test took away, so the folder can go.
    std::error_code ignored;
    // Only folders need this: removing an entry takes write permission on the folder that holds
    // it, not on the entry.
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ignored)) {
      if (entry.is_directory(ignored)) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
      }
    }
    fs::remove_all(dir_, ignored);
  }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

// True for a CR without an LF right after it or an LF without a CR right before it. "a\r\n"
// passes; "\n\r" is caught at its first byte, and a CR as the last byte counts as lone.
bool HasLoneCrOrLf(const std::string& content) {
  for (std::size_t i = 0; i < content.size(); ++i) {
    const bool loneCr = content[i] == '\r' && (i + 1 == content.size() || content[i + 1] != '\n');
    const bool loneLf = content[i] == '\n' && (i == 0 || content[i - 1] != '\r');
    if (loneCr || loneLf) {
      return true;
    }
  }
  return false;
}

TEST_F(PosixFileApiTest, OpenReplacesAnExistingFileWhole) {
  struct TCase {
    bool exists;
    std::vector<std::string> lines;
    std::string expected;
  };
  const TCase cases[] = {
      {false, {}, ""},
      {true, {}, ""},
      {true, {"neu"}, "neu\r\n"},
      {true, {std::string(300, 'k'), "", "x"}, std::string(300, 'k') + "\r\n\r\nx\r\n"},
  };
  for (const TCase& c : cases) {
    const std::string name = PathOf("kopf.qvlobj");
    fs::remove(name);
    if (c.exists) {
      // Longer than any expected result (1012 bytes against at most 307), so an open that
      // overwrote without truncating would leave a visible tail, with lone LFs in it.
      WriteFile(name, std::string(1000, 'A') + "\nalte Zeile\n");
    }
    TTextFileWriter writer;
    writer.Open(name);
    for (const std::string& line : c.lines) {
      writer.WriteText(line);
      writer.EndLine();
    }
    writer.Close();
    const std::string content = ReadFile(name);
    EXPECT_EQ(content, c.expected);
    EXPECT_FALSE(HasLoneCrOrLf(content));
  }
}

TEST_F(PosixFileApiTest, FailedOpenCreatesNothingAndLeavesFilesUntouched) {
  WriteFile(PathOf("alt.qvlobj"), "alter Inhalt\r\n");
  fs::create_directory(PathOf("ordner"));
  WriteFile(PathOf("ordner/drin.qvlobj"), "drin\r\n");
  fs::create_symlink("schleife_b", PathOf("schleife_a"));
  fs::create_symlink("schleife_a", PathOf("schleife_b"));
  // A name of 260 characters that names an existing file; each "ä" is two bytes, and no
  // part of the path may exceed the system's limit of 255 bytes.
  const std::string base = dir_.string();  // ASCII, so its bytes are its characters
  std::string tooLong = base;
  // Builds the path part by part, creating each finished part as a folder before the next begins;
  // the base exists already. With a base of 28 characters the parts end at 129, 230 and 260
  // characters, and the last one becomes the file. A full part is 200 bytes, below the limit of
  // 255.
  for (std::size_t characters = base.size(); characters < 260;) {
    if (tooLong != base) {
      fs::create_directory(tooLong);
    }
    tooLong += "/";
    ++characters;
    for (int i = 0; i < 100 && characters < 260; ++i, ++characters) {
      tooLong += "\xC3\xA4";
    }
  }
  WriteFile(tooLong, "lang\r\n");
  // Proves that the system itself opens this path, so the refusal expected below comes from the
  // rule on the name's length and not from a missing file.
  ASSERT_EQ(ReadFile(tooLong), "lang\r\n");

  struct TCase {
    const char* what;
    std::string name;
    int code;
    const char* message;
  };
  // The name with a NUL begins with the path of an existing file. Passed on as a C string it would
  // end at the NUL, and alt.qvlobj would be opened and emptied, which the snapshot would show.
  const TCase cases[] = {
      {"missing folder", PathOf("fehlt/neu.qvlobj"), 3, "Ungültiger Dateiname"},
      {"a file as folder", PathOf("alt.qvlobj/neu.qvlobj"), 3, "Ungültiger Dateiname"},
      {"an existing folder", PathOf("ordner"), 5, "Dateizugriff verweigert"},
      {"a new folder's name", PathOf("neu/"), 5, "Dateizugriff verweigert"},
      {"a part longer than the system allows", PathOf(std::string(256, 'p')), 206,
       "E/A-Fehler 206"},
      {"over 259 characters", tooLong, 206, "E/A-Fehler 206"},
      {"NUL inside", PathOf("alt.qvlobj") + std::string(1, '\0') + "x", 123, "E/A-Fehler 123"},
      {"a loop of links", PathOf("schleife_a"), 1921, "E/A-Fehler 1921"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = Snapshot(dir_);
    TTextFileWriter writer;
    try {
      writer.Open(c.name);
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.ErrorCode, c.code);
      EXPECT_EQ(error.Message(), c.message);
    }
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(Snapshot(dir_), before);
  }
}

TEST_F(PosixFileApiTest, ReadOnlyFileAndFolderRefuseAccess) {
  // Root is not held back by permission bits, so these refusals can only be seen as an ordinary
  // user.
  testsupport::AsUnprivilegedUser(dir_, [&] {
    WriteFile(PathOf("schreibgeschuetzt.qvlobj"), "bleibt\r\n");
    fs::permissions(PathOf("schreibgeschuetzt.qvlobj"), fs::perms::owner_read);
    fs::create_directory(PathOf("geschuetzt"));
    WriteFile(PathOf("geschuetzt/beschreibbar.qvlobj"), "alt");
    // Listing and entering stay allowed, so the snapshot can still read the folder, but no entry
    // can be added or removed. The file inside has to be written before this.
    fs::permissions(PathOf("geschuetzt"), fs::perms::owner_read | fs::perms::owner_exec);
    for (const std::string& name :
         {PathOf("schreibgeschuetzt.qvlobj"), PathOf("geschuetzt/neu.qvlobj")}) {
      SCOPED_TRACE(name);
      const auto before = Snapshot(dir_);
      EXPECT_EQ(OpenErrorCode(name), errorcode::AccessDenied);
      EXPECT_EQ(Snapshot(dir_), before);
    }
    // A writable file in a protected folder is replaced: it exists, so nothing is created.
    EXPECT_EQ(OpenErrorCode(PathOf("geschuetzt/beschreibbar.qvlobj")), 0);
    EXPECT_EQ(ReadFile(PathOf("geschuetzt/beschreibbar.qvlobj")), "");
  });
}

TEST(PosixFileApi, FullDeviceFailsAtTheFirstLineEnd) {
  struct stat status;
  if (stat("/dev/full", &status) != 0 || !S_ISCHR(status.st_mode)) {
    GTEST_SKIP() << "/dev/full is not a character device on this machine";
  }
  TTextFileWriter writer;
  writer.Open("/dev/full");
  // Outside the try on purpose: these five bytes must stay in the writer's buffer, and the error
  // may come only from the line end.
  writer.WriteText("<?xml");
  try {
    writer.EndLine();
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode, errorcode::DiskFull);
    EXPECT_EQ(error.Message(), "E/A-Fehler 112");
  }
  // The failure is reported once; the next line end and the close are expected to pass quietly.
  writer.WriteText("weiter");
  EXPECT_NO_THROW(writer.EndLine());
  EXPECT_NO_THROW(writer.Close());
}

TEST_F(PosixFileApiTest, OnlyDevicesCountAsCharacterDevices) {
  TPosixFileApi api;
  struct TCase {
    std::string name;
    bool characterDevice;
  };
  for (const TCase& c : {TCase{"/dev/null", true}, TCase{PathOf("datei.qvlobj"), false}}) {
    SCOPED_TRACE(c.name);
    TFileHandle handle = -1;
    ASSERT_EQ(api.CreateAlways(c.name, handle), 0);
    EXPECT_EQ(api.IsCharacterDevice(handle), c.characterDevice);
    EXPECT_EQ(api.Close(handle), 0);
  }
}

TEST(PosixFileApi, PipeWithoutReaderReportsBrokenPipeInsteadOfEndingTheProcess) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  TPosixFileApi api;
  EXPECT_EQ(api.Write(fds[1], "abc", 3), 109);
  EXPECT_EQ(api.Close(fds[1]), 0);
  // A write to a pipe without a reader also raises SIGPIPE, which ends the process by default.
  // Code that merely blocks the signal would leave it pending, to strike as soon as it is
  // unblocked.
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE)) << "the signal stayed pending";
}

TEST_F(PosixFileApiTest, FifoWithoutReaderFailsAtOnce) {
  const std::string name = PathOf("ohne-leser");
  ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
  // In a child, so that an open that waits for a reader ends with the alarm, not the test.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The alarm is set in the child because fork does not pass on a pending one. Its signal ends
    // the child, which the parent recognises as an open that hung.
    alarm(10);
    TTextFileWriter writer;
    try {
      writer.Open(name);
    } catch (const EInOutError& error) {
      _exit(error.ErrorCode == errorcode::PipeNotConnected && error.Message() == "E/A-Fehler 233" &&
                    !writer.IsOpen()
                ? 0
                : 1);
    }
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << "Open waited for a reader";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong error, 2: no error";
  struct stat after;
  ASSERT_EQ(stat(name.c_str(), &after), 0);
  EXPECT_TRUE(S_ISFIFO(after.st_mode));
}

// More than a pipe holds, so the writes must wait for the reader: a writer left
// non-blocking would fail with EAGAIN once the pipe is full.
TEST_F(PosixFileApiTest, FifoWithAReaderGetsTheWholeDocument) {
  const std::string name = PathOf("mit-leser");
  ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
  // Non-blocking, so that this open returns without a writer; the writer's open then finds a
  // reader in place.
  const int reader = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  TTextFileWriter writer;
  writer.Open(name);

  // The reader gives up after 20 seconds; closing its end then fails the writer with
  // EPIPE instead of leaving it waiting.
  std::string received;
  std::thread drain([reader, &received] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd wait = {reader, POLLIN, 0};
      if (poll(&wait, 1, 100) <= 0) {
        continue;
      }
      char buffer[8192];
      const ssize_t count = read(reader, buffer, sizeof buffer);
      // End of file can only mean that the writer closed, since it was opened before this thread
      // started.
      if (count == 0) {
        break;
      }
      if (count > 0) {
        received.append(buffer, static_cast<std::size_t>(count));
      }
    }
    close(reader);
  });
  std::string expected;
  for (int line = 0; line < 3000; ++line) {
    const std::string text = std::to_string(line) + std::string(90, 'f');
    expected += text + "\r\n";
    // An error must not leave the test early: the thread still has to be joined, as destroying a
    // joinable one ends the process.
    try {
      writer.WriteText(text);
      writer.EndLine();
    } catch (const EInOutError& error) {
      ADD_FAILURE() << "line " << line << ": " << error.Message();
      break;
    }
  }
  // Has to come before the join: closing the write end is what gives the reader its end of file.
  EXPECT_NO_THROW(writer.Close());
  drain.join();
  EXPECT_GT(expected.size(), 65536u);
  EXPECT_EQ(received, expected);
}

// A FIFO opened by name is a pipe too: once its reader has gone, a write reports the broken
// pipe, and the device question needs no descriptor of its own.
TEST_F(PosixFileApiTest, NamedPipeWhoseReaderLeftReportsBrokenPipe) {
  const std::string name = PathOf("fifo");
  ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
  // The reader comes first, so that opening for writing does not wait for one.
  const int reader = open(name.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  TPosixFileApi api;
  TFileHandle handle = -1;
  ASSERT_EQ(api.CreateAlways(name, handle), 0);
  EXPECT_FALSE(api.IsCharacterDevice(handle));
  // Nobody reads these three bytes; they fit into the pipe's buffer, so the write succeeds while
  // the reader is merely open.
  EXPECT_EQ(api.Write(handle, "abc", 3), 0);
  close(reader);
  EXPECT_EQ(api.Write(handle, "abc", 3), 109);
  EXPECT_EQ(api.Close(handle), 0);
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE)) << "the signal stayed pending";
}

TEST_F(PosixFileApiTest, FileSizeLimitShowsAsFullDisk) {
  const std::string name = PathOf("begrenzt.qvlobj");
  // The limit holds for the whole process and, set as a hard limit, cannot be raised again by an
  // ordinary user, so only a child may take it on.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The limit lies inside the second block: a short write, then EFBIG.
    signal(SIGXFSZ, SIG_IGN);
    // Each line is 100 bytes with its line end and the writer's blocks are 128. The first block
    // fits; the second would reach byte 256, so 72 bytes of it are written before the limit stops
    // it. That happens in the third line, line == 2, and leaves exactly 200 bytes.
    const rlimit limit = {200, 200};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      _exit(2);
    }
    TTextFileWriter writer;
    writer.Open(name);
    for (int line = 0; line < 3; ++line) {
      writer.WriteText(std::string(98, 'g'));
      try {
        writer.EndLine();
      } catch (const EInOutError& error) {
        _exit(line == 2 && error.ErrorCode == errorcode::DiskFull ? 0 : 3);
      }
    }
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "child ended by a signal";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no limit, 3: wrong line or code, 4: no error";
  EXPECT_EQ(fs::file_size(name), 200u);
}

}  // namespace
}  // namespace drahtolin

namespace drahtolin {
namespace {

// A file that the open created and then cannot make its own is removed again, unless another
// writer took it over in between (its lock refused ours): that file is theirs now, whole.
TEST_F(PosixFileApiTest, AFileCreatedAndThenRefusedIsRemovedOnlyIfNobodyElseHoldsIt) {
  const struct {
    const char* Says;
    bool OtherHoldsTheLock;
    bool SecondName;
    int Code;
    bool Kept;
  } cases[] = {
      {"another writer's lock", true, false, errorcode::SharingViolation, true},
      {"a second name, refused for a sole name", false, true, errorcode::AccessDenied, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Says);
    const std::string name = PathOf("neu.qvlobj");
    WriteFile(name, "theirs");
    const int other = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    if (c.OtherHoldsTheLock) {
      struct flock lock = {};
      // An open-file-description lock belongs to this descriptor's open, not to the process, so it
      // conflicts with ours although both are in one process. A classic F_SETLK lock would not.
      // The zeroed fields matter: length 0 reaches to the end of the file, and the pid must be 0.
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &lock), 0);
    }
    if (c.SecondName) {
      fs::create_hard_link(name, PathOf("zweiter.qvlobj"));
    }
    const int ours = ::open(name.c_str(), WriterOpenFlags());
    ASSERT_GE(ours, 0);
    TFileHandle handle = -1;
    // The file is passed as created by this open, which is what permits its removal. In the second
    // case a sole name is demanded while the file has two, so neu.qvlobj goes although the bytes
    // live on under the other name.
    EXPECT_EQ(AdoptOpenedFile(ours, true, c.SecondName, AT_FDCWD, name.c_str(), handle), c.Code);
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(fs::exists(name), c.Kept);
    if (c.Kept) {
      EXPECT_EQ(ReadFile(name), "theirs");
    }
    ::close(other);
    fs::remove(name);
    fs::remove(PathOf("zweiter.qvlobj"));
  }
}

}  // namespace
}  // namespace drahtolin
