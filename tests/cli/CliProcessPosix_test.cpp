// drahtolin-cli as a whole process: what only its main function decides (signals) and what a
// caller sees of the executable (status, both streams, the file).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/generator/HeadspanTestSupport.h"

namespace drahtolin {
namespace {

using testsupport::ReadBytes;
using testsupport::TTempDir;

struct TProcessResult {
  bool Exited = false;  // false: ended by a signal, or stopped at the deadline
  int Status = -1;      // the exit status, or the signal's number
  std::string Out;
  std::string Err;
};

// Where the child's standard output goes: a pipe read into Out, the full device, or nowhere.
enum class TStandardOutput { Pipe, FullDevice, Closed };

// Runs drahtolin-cli with the arguments and, if given, a file size limit in bytes. The child
// starts with the default action for SIGXFSZ, so only the program's own choice counts. A
// child still running after 30 seconds is killed and reported as not exited. input, where
// given, is what the child reads from a pipe on standard input (at most a pipe's buffer), and
// folder its current folder.
TProcessResult RunProcess(const std::vector<std::string>& arguments,
                          std::optional<rlim_t> fileSizeLimit = std::nullopt,
                          TStandardOutput standardOutput = TStandardOutput::Pipe,
                          const std::optional<std::string>& input = std::nullopt,
                          const std::optional<std::string>& folder = std::nullopt) {
  int outPipe[2];
  int errPipe[2];
  int inPipe[2];
  if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0 ||
      ::pipe2(inPipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  if (input &&
      ::write(inPipe[1], input->data(), input->size()) != static_cast<ssize_t>(input->size())) {
    ADD_FAILURE() << "input longer than a pipe holds";
  }
  ::close(inPipe[1]);
  std::vector<std::string> argvTexts = {DRAHTOLIN_CLI_COMMAND};
  argvTexts.insert(argvTexts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : argvTexts) {
    argv.push_back(text.data());
  }
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) {
    switch (standardOutput) {
      case TStandardOutput::Pipe:
        ::dup2(outPipe[1], STDOUT_FILENO);
        break;
      case TStandardOutput::FullDevice: {
        const int full = ::open("/dev/full", O_WRONLY);
        if (full < 0 || ::dup2(full, STDOUT_FILENO) < 0) {
          ::_exit(125);
        }
        break;
      }
      case TStandardOutput::Closed:
        ::close(STDOUT_FILENO);
        break;
    }
    ::dup2(errPipe[1], STDERR_FILENO);
    ::dup2(inPipe[0], STDIN_FILENO);
    if (folder && ::chdir(folder->c_str()) != 0) {
      ::_exit(126);
    }
    ::signal(SIGXFSZ, SIG_DFL);
    if (fileSizeLimit) {
      const rlimit limit = {*fileSizeLimit, *fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        ::_exit(125);
      }
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  ::close(inPipe[0]);
  TProcessResult result;
  if (child < 0) {
    ADD_FAILURE() << "no child";
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    return result;
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  pollfd streams[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* texts[2] = {&result.Out, &result.Err};
  int open = 2;
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || ::poll(streams, 2, static_cast<int>(left.count())) == 0) {
      ::kill(child, SIGKILL);
      ADD_FAILURE() << "drahtolin-cli still running after 30 seconds";
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (streams[i].fd < 0 || streams[i].revents == 0) {
        continue;
      }
      char buffer[4096];
      const ssize_t count = ::read(streams[i].fd, buffer, sizeof buffer);
      if (count > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        ::close(streams[i].fd);
        streams[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& stream : streams) {
    if (stream.fd >= 0) {
      ::close(stream.fd);
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  result.Exited = WIFEXITED(status);
  result.Status = result.Exited ? WEXITSTATUS(status) : WTERMSIG(status);
  return result;
}

TEST(CliProcessTest, FileSizeLimitEndsTheRunWithTheFullDiskMessage) {
  const TTempDir dir;
  const std::string target = dir.File("QTW.qvlobj");
  // The 3364-byte file of gaps 5 / 10 / 5 meets the limit after 16 whole blocks.
  const TProcessResult result =
      RunProcess({"--decimal-separator=,", "--gaps=5/10/5", "--output=" + target}, 2048);
  ASSERT_TRUE(result.Exited) << "ended by signal " << result.Status;
  EXPECT_EQ(result.Status, 3);
  EXPECT_EQ(result.Err, "E/A-Fehler 112.\n");
  EXPECT_EQ(result.Out, "");
  EXPECT_EQ(ReadBytes(target), testsupport::GoldenFile("Gaps5_10_5.qvlobj").substr(0, 2048));
}

TEST(CliProcessTest, FifoWithoutReaderFailsAtOnce) {
  const TTempDir dir;
  const std::string fifo = dir.File("ohne-leser");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const TProcessResult result =
      RunProcess({"--decimal-separator=,", "--gaps=10", "--output=" + fifo});
  ASSERT_TRUE(result.Exited) << "ended by signal " << result.Status;
  EXPECT_EQ(result.Status, 3);
  EXPECT_EQ(result.Err, "E/A-Fehler 233.\n");
}

// A table on standard input, as "-" and as /dev/stdin: read from the pipe once, with names
// that lead from the current folder.
TEST(CliProcessTest, ATableFromAPipeWritesIntoTheCurrentFolder) {
  TTempDir dir;
  for (const char* table : {"-", "/dev/stdin"}) {
    SCOPED_TRACE(table);
    std::filesystem::remove(dir.Path() / "a.qvlobj");
    const TProcessResult result =
        RunProcess({"--decimal-separator=,", "--table", table}, std::nullopt, TStandardOutput::Pipe,
                   "Datei;Abstand 1\r\na.qvlobj;10\r\n", dir.Path().string());
    EXPECT_TRUE(result.Exited);
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Err, "1 Datei geschrieben\n");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "a.qvlobj"));
  }
}

TEST(CliProcessTest, VersionNamesTheProgramAndItsVersion) {
  const TProcessResult result = RunProcess({"--version"});
  ASSERT_TRUE(result.Exited);
  EXPECT_EQ(result.Status, 0);
  EXPECT_EQ(result.Out, std::string("drahtolin-cli ") + DRAHTOLIN_VERSION + "\n");
  EXPECT_EQ(result.Err, "");
}

// A script that asks for the help or the version must learn that it did not get it.
TEST(CliProcessTest, HelpOrVersionThatCannotBeWrittenFailsWithAMessage) {
  for (const TStandardOutput output : {TStandardOutput::FullDevice, TStandardOutput::Closed}) {
    for (const char* option : {"--help", "--version"}) {
      SCOPED_TRACE(std::string(option) +
                   (output == TStandardOutput::Closed ? " >&-" : " >/dev/full"));
      const TProcessResult result = RunProcess({option}, std::nullopt, output);
      ASSERT_TRUE(result.Exited) << "ended by signal " << result.Status;
      EXPECT_EQ(result.Status, 3);
      EXPECT_EQ(result.Err,
                "drahtolin-cli: Schreibfehler: die Standardausgabe nimmt den Text nicht an\n");
    }
  }
}

// --output=- writes the bytes to the standard output, a pipe here, and creates no file "-".
TEST(CliProcessTest, OutputDashWritesTheFileToStandardOutput) {
  const TProcessResult result =
      RunProcess({"--decimal-separator=,", "--gaps=5/10/5", "--output=-"});
  ASSERT_TRUE(result.Exited) << "ended by signal " << result.Status;
  EXPECT_EQ(result.Status, 0);
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(result.Out, testsupport::GoldenFile("Gaps5_10_5.qvlobj"));
  EXPECT_FALSE(std::filesystem::exists("-"));
}

// Onto a full device the run fails as a file on a full disk does.
TEST(CliProcessTest, OutputDashOnAFullDeviceIsTheFullDiskError) {
  const TProcessResult result = RunProcess({"--decimal-separator=,", "--gaps=10", "--output=-"},
                                           std::nullopt, TStandardOutput::FullDevice);
  ASSERT_TRUE(result.Exited) << "ended by signal " << result.Status;
  EXPECT_EQ(result.Status, 3);
  EXPECT_EQ(result.Err, "E/A-Fehler 112.\n");
}

}  // namespace
}  // namespace drahtolin
