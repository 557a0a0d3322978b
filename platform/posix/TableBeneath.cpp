// Names resolved beneath a folder's descriptor, component by component with O_NOFOLLOW and
// links read by hand. Our own walk rather than openat2(RESOLVE_BENEATH): it runs on every
// kernel and under qemu-user, follows an absolute link that leads back inside the folder as
// the table's check does, and tells a link to nothing from a missing name, which a table
// refuses as a single run does.
#include "platform/posix/TableBeneath.h"

#include <fcntl.h>
#include <unistd.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#include <sys/syscall.h>
#define DRAHTOLIN_HAS_OPENAT2 1
#endif

#include <cerrno>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/posix/SystemCalls.h"

namespace drahtolin {

namespace {

// Links followed for one name before it counts as a loop, as Linux counts them.
constexpr int MaxLinks = 40;

#ifdef O_PATH
constexpr int FolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
#else
constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
#endif

class TDescriptor {
 public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  ~TDescriptor() {
    if (fd_ >= 0) {
      systemCalls.Close(fd_);
    }
  }
  TDescriptor(TDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  TDescriptor& operator=(TDescriptor&&) = delete;
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// The components of path in front of todo; mustBeFolder when they end the name with "/".
void PushComponents(const std::string& path, std::size_t from, std::deque<std::string>& todo,
                    bool& mustBeFolder) {
  std::deque<std::string> parts;
  std::size_t start = from;
  for (std::size_t i = from; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      if (i > start) {
        parts.push_back(path.substr(start, i - start));
      }
      start = i + 1;
    }
  }
  if (todo.empty() && !path.empty() && path.back() == '/') {
    mustBeFolder = true;
  }
  todo.insert(todo.begin(), parts.begin(), parts.end());
}

}  // namespace

bool ReadLinkAt(int folder, const std::string& name, std::string& target) {
  std::vector<char> buffer(256);
  while (true) {
    const ssize_t length =
        systemCalls.Readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
    if (length < 0) {
      return false;
    }
    if (static_cast<std::size_t>(length) < buffer.size()) {
      target.assign(buffer.data(), static_cast<std::size_t>(length));
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

int OpenExistingBeneath(int folderFd, const std::string& name, int flags) {
#if defined(DRAHTOLIN_HAS_OPENAT2) && defined(SYS_openat2)
  struct open_how how {};
  how.flags = static_cast<std::uint64_t>(flags) & ~static_cast<std::uint64_t>(O_CREAT);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  long fd;
  do {
    fd = systemCalls.Openat2(folderFd, name.c_str(), &how, sizeof how);
  } while (fd < 0 && (errno == EINTR || errno == EAGAIN));
  return static_cast<int>(fd);
#else
  (void)folderFd;
  (void)name;
  (void)flags;
  errno = ENOSYS;
  return -1;
#endif
}

int WalkBeneath(int folderFd, const std::string& folderPath, const std::string& name,
                const std::function<int(int, const std::string&, bool)>& leaf) {
  std::vector<TDescriptor> folders;  // below folderFd; the last is where the walk stands
  const auto current = [&folders, folderFd] {
    return folders.empty() ? folderFd : folders.back().Get();
  };
  std::deque<std::string> todo;
  bool mustBeFolder = false;
  int links = 0;
  bool viaLink = false;
  // A link's text: relative to where it lies, or absolute and then inside the folder only.
  const auto follow = [&](const std::string& link) {
    if (++links > MaxLinks) {
      return ELOOP;
    }
    std::size_t from = 0;
    if (!link.empty() && link[0] == '/') {
      const std::string inside = folderPath.ends_with('/') ? folderPath : folderPath + '/';
      if (link != folderPath && !link.starts_with(inside)) {
        return EXDEV;
      }
      folders.clear();
      from = std::min(link.size(), inside.size());
    }
    PushComponents(link, from, todo, mustBeFolder);
    return 0;
  };
  if (!name.empty() && name[0] == '/') {
    return EXDEV;
  }
  PushComponents(name, 0, todo, mustBeFolder);
  while (!todo.empty()) {
    const std::string component = std::move(todo.front());
    todo.pop_front();
    const bool last = todo.empty();
    if (component == "..") {
      if (folders.empty()) {
        return EXDEV;
      }
      folders.pop_back();
    }
    if (component == "." || component == "..") {
      if (last) {
        return EISDIR;
      }
      continue;
    }
    if (last && !mustBeFolder) {
      const int answer = leaf(current(), component, viaLink);
      if (answer != FollowLeafLink) {
        return answer;
      }
      std::string link;
      if (!ReadLinkAt(current(), component, link)) {
        return errno;
      }
      if (const int error = follow(link); error != 0) {
        return error;
      }
      viaLink = true;
      continue;
    }
    int fd;
    do {
      fd = systemCalls.Openat(current(), component.c_str(), FolderFlags, 0);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
      folders.emplace_back(fd);
      if (last) {
        return EISDIR;
      }
      continue;
    }
    const int error = errno;
    std::string link;
    if ((error == ENOTDIR || error == ELOOP) && ReadLinkAt(current(), component, link)) {
      if (const int followError = follow(link); followError != 0) {
        return followError;
      }
      continue;
    }
    return error;
  }
  return EISDIR;  // the folder itself
}

}  // namespace drahtolin
