#pragma once

// Names resolved beneath a folder's descriptor on POSIX systems, one component at a time.
#include <functional>
#include <string>

namespace drahtolin {

// The text of the symbolic link name in folder (AT_FDCWD: the current one); false when it is
// none or cannot be read.
bool ReadLinkAt(int folder, const std::string& name, std::string& target);

// An existing name beneath folderFd opened in one call where the kernel has
// openat2(RESOLVE_BENEATH): any link that leads out, ".." above the folder and every
// /proc-style magic link refused. -1 with errno set otherwise (ENOSYS without openat2), and
// the caller walks the name instead, which tells every case apart.
int OpenExistingBeneath(int folderFd, const std::string& name, int flags);

// What a leaf callback answers for a last component that is a symbolic link to follow.
constexpr int FollowLeafLink = -1;

// Resolves name (relative) beneath the folder folderFd, whose absolute path was folderPath
// when it was opened. Each folder is opened relative to the one before without following a
// link, and each link is read and followed here, so that no component leads out of the
// folder whatever changes on the disk meanwhile: ".." above it, or a link out, answers
// EXDEV. The last component goes to leaf(parentFd, name, viaLink), viaLink telling that it
// is the target of a last component that was a link; leaf answers 0, an errno, or
// FollowLeafLink. Answers 0 or an errno; names ending in "/", "." or ".." name a folder
// (EISDIR).
int WalkBeneath(int folderFd, const std::string& folderPath, const std::string& name,
                const std::function<int(int, const std::string&, bool)>& leaf);

}  // namespace drahtolin
