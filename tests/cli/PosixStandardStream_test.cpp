// The command line's standard streams on POSIX: every byte arrives, however the system cuts
// the writes short, and a stream that takes nothing says so at Flush.
#include "platform/posix/StandardStream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace drahtolin {
namespace {

std::atomic<int> alarms{0};

void CountAlarm(int) {
  alarms.fetch_add(1);
}

// A timer whose signal interrupts blocking calls (no SA_RESTART), for the test's life.
class TInterruptingTimer {
 public:
  TInterruptingTimer() {
    struct sigaction action = {};
    action.sa_handler = CountAlarm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGALRM, &action, &previous_);
    const itimerval every = {{0, 500}, {0, 500}};
    setitimer(ITIMER_REAL, &every, nullptr);
  }
  ~TInterruptingTimer() {
    const itimerval off = {};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &previous_, nullptr);
  }

 private:
  struct sigaction previous_;
};

// The text is far more than a pipe holds, and the reader starts only when the writer has
// been interrupted a few times on the full pipe: the first interruption cuts a write short
// (part of the text is in the pipe), the later ones end writes that wrote nothing (EINTR).
TEST(PosixStandardStreamTest, EveryByteArrivesThoughSignalsCutTheWritesShort) {
  int pipeEnds[2];
  ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
  std::string text;
  for (int line = 0; text.size() < 1024 * 1024; ++line) {
    text += "Zeile " + std::to_string(line) + "\n";
  }
  std::string received;
  alarms = 0;
  TInterruptingTimer timer;
  std::thread reader([&received, readEnd = pipeEnds[0]] {
    // The writer takes the timer's signals, not this thread.
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (alarms < 20 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    char block[4096];
    ssize_t count;
    while ((count = read(readEnd, block, sizeof block)) != 0) {
      if (count < 0 && errno != EINTR) {
        break;
      }
      if (count > 0) {
        received.append(block, static_cast<std::size_t>(count));
      }
    }
  });
  TPosixStandardStream stream(pipeEnds[1]);
  stream.Write(text);
  const bool arrived = stream.Flush();
  close(pipeEnds[1]);
  reader.join();
  close(pipeEnds[0]);
  EXPECT_GE(alarms, 20);
  EXPECT_TRUE(arrived);
  EXPECT_EQ(received.size(), text.size());
  EXPECT_TRUE(received == text) << "the bytes arrived in another order";
}

struct TRefusingStream {
  const char* What;
  int (*Open)();
};

// Streams that take nothing: Flush answers false, so --help can report that its text is lost.
TEST(PosixStandardStreamTest, StreamThatTakesNothingFailsAtFlush) {
  const TRefusingStream cases[] = {
      {"full device", [] { return open("/dev/full", O_WRONLY | O_CLOEXEC); }},
      {"descriptor not open", [] { return 1000; }},
      {"read-only descriptor", [] { return open("/dev/null", O_RDONLY | O_CLOEXEC); }},
  };
  for (const TRefusingStream& c : cases) {
    const int descriptor = c.Open();
    ASSERT_GE(descriptor, 0) << c.What;
    TPosixStandardStream stream(descriptor);
    EXPECT_TRUE(stream.Flush()) << c.What << ": nothing written yet";
    stream.Write("Aufruf: drahtolin-cli\n");
    EXPECT_FALSE(stream.Flush()) << c.What;
    stream.Write("mehr\n");
    EXPECT_FALSE(stream.Flush()) << c.What << ": a later text does not undo the loss";
    if (descriptor != 1000) {
      close(descriptor);
    }
  }
}

}  // namespace
}  // namespace drahtolin
