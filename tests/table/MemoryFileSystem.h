/*
 * Keeps every entry as a node in one map from path to kind, bytes, write permission and ID, and
 * answers the calls of TTableFileSystem from that map. A test fills it through the Add methods,
 * lets the code under test work on it, and then reads Nodes, Bytes or Files to see what was
 * written. A write goes through CreateAlways, Write and Close: the first settles the path and
 * stores it under a new handle, and Write finds the node again through that handle. Links are
 * followed when a file is created or a table opened, while Look and ReadLink show the link itself.
 */
#pragma once

// A file system in memory for the table's tests and fuzzing: files, folders, symbolic links,
// devices, entries that may not be written, and a disk that fills after a number of bytes.
#include <map>
#include <memory>
#include <string>

#include "objectfile/InOutError.h"
#include "table/TableFileSystem.h"

namespace drahtolin::testsupport {

class TMemoryFileSystem final : public TTableFileSystem {
 public:
  struct TNode {
    TFileEntry::TKind Kind = TFileEntry::TKind::File;
    std::string Bytes;  // a file's bytes, a link's target
    bool Writable = true;
    // Set by Add, counting from 1. Look hands it out as the inode, so equal IDs mean the same
    // file.
    std::uint64_t Id = 0;
  };

  // The root has to exist, or CreateAlways would find no folder for a path such as "/a".
  TMemoryFileSystem() { AddFolder("/"); }

  // Parent folders are not created along with it. A file whose folder has no node is refused with
  // PathNotFound.
  void AddFolder(const std::string& path, bool writable = true) {
    Add(path, {TFileEntry::TKind::Folder, "", writable});
  }
  void AddFile(const std::string& path, const std::string& bytes, bool writable = true) {
    Add(path, {TFileEntry::TKind::File, bytes, writable});
  }
  void AddLink(const std::string& path, const std::string& target) {
    Add(path, {TFileEntry::TKind::Link, target, true});
  }
  void AddDevice(const std::string& path) { Add(path, {TFileEntry::TKind::Other, "", true}); }
  // A second name of the file at path (a hard link): the same ID.
  void AddHardLink(const std::string& path, const std::string& existing) {
    // Copies the whole node, ID included; from then on each name has bytes of its own. The
    // existing path must be there, as at() throws otherwise.
    nodes_[path] = nodes_.at(existing);
  }
  void SetCurrentFolder(const std::string& folder) { current_ = folder; }
  // Writes fail with a full disk once this many bytes more have been written.
  void FillDiskAfter(std::size_t bytes) { spaceLeft_ = bytes; }

  const std::map<std::string, TNode>& Nodes() const { return nodes_; }
  // The bytes of the file at path; "" for none.
  std::string Bytes(const std::string& path) const {
    const auto node = nodes_.find(path);
    return node == nodes_.end() ? "" : node->second.Bytes;
  }
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& [path, node] : nodes_) {
      if (node.Kind == TFileEntry::TKind::File) {
        files[path] = node.Bytes;
      }
    }
    return files;
  }

  int CreateAlways(const std::string& fileName, TFileHandle& handle) override {
    // Links are followed first, so the folder and permission checks below apply to the target: for
    // a link /a to /t/b, the folder /t counts.
    const std::string path = Followed(Normal(fileName));
    const std::size_t slash = path.find_last_of('/');
    // For "/a" the part before the slash is empty, so the root is named outright.
    const auto folder = nodes_.find(slash == 0 ? "/" : path.substr(0, slash));
    if (folder == nodes_.end() || folder->second.Kind != TFileEntry::TKind::Folder) {
      return errorcode::PathNotFound;
    }
    const auto existing = nodes_.find(path);
    // A new file needs a writable folder; for one that exists, only its own permission counts.
    if (existing == nodes_.end()) {
      if (!folder->second.Writable) {
        return errorcode::AccessDenied;
      }
      Add(path, {TFileEntry::TKind::File, "", true});
    } else if (existing->second.Kind == TFileEntry::TKind::Folder || !existing->second.Writable) {
      return errorcode::AccessDenied;
    }
    // The old bytes go only after all checks, so a refused call leaves the file as it was.
    nodes_[path].Bytes.clear();
    handles_[++lastHandle_] = path;
    handle = lastHandle_;
    return 0;
  }
  bool IsCharacterDevice(TFileHandle) override { return false; }
  int Write(TFileHandle handle, const char* data, std::size_t size) override {
    // A block that does not fit is refused whole, and the disk stays full: with 10 bytes left, a
    // write of 12 fails, and so does a later one of 3.
    if (size > spaceLeft_) {
      spaceLeft_ = 0;
      return errorcode::DiskFull;
    }
    spaceLeft_ -= size;
    nodes_[handles_.at(handle)].Bytes.append(data, size);
    return 0;
  }
  int Close(TFileHandle handle) override {
    handles_.erase(handle);
    return 0;
  }

  TFileEntry Look(const std::string& path) override {
    TFileEntry entry;
    const auto node = nodes_.find(Trimmed(Normal(path)));
    if (node == nodes_.end()) {
      return entry;
    }
    entry.Kind = node->second.Kind;
    entry.Writable = node->second.Writable;
    entry.HasId = true;
    // All nodes lie on one device, so the inode alone tells them apart.
    entry.Device = 1;
    entry.Inode = node->second.Id;
    return entry;
  }
  bool ReadLink(const std::string& path, std::string& target) override {
    const auto node = nodes_.find(Trimmed(Normal(path)));
    if (node == nodes_.end() || node->second.Kind != TFileEntry::TKind::Link) {
      return false;
    }
    target = node->second.Bytes;
    return true;
  }
  std::string CurrentFolder() override { return current_; }
  std::string NameKey(const std::string& path) override { return path; }
  std::unique_ptr<TTableSource> OpenTable(const std::string& name) override {
    const std::string path = Normal(name);
    const auto node = nodes_.find(Followed(path[0] == '/' ? path : current_ + "/" + path));
    if (node == nodes_.end() || node->second.Kind != TFileEntry::TKind::File) {
      return nullptr;
    }
    return std::make_unique<TTextTableSource>(node->second.Bytes);
  }

 private:
  void Add(const std::string& path, TNode node) {
    node.Id = ++lastId_;
    // Adding a path again replaces its node and gives it a new ID, whereas CreateAlways on an
    // existing file keeps the ID.
    nodes_[path] = std::move(node);
  }
  // Paths as the Windows build composes them ("\\t\\a.qvlobj") name the same nodes.
  static std::string Normal(std::string path) {
    for (char& c : path) {
      if (c == '\\') {
        c = '/';
      }
    }
    return path;
  }
  static std::string Trimmed(std::string path) {
    // Stops at one character so that "/" stays the root; "/t//" becomes "/t".
    while (path.size() > 1 && path.back() == '/') {
      path.pop_back();
    }
    return path;
  }
  // The path with a final link followed (the writer opens through links).
  std::string Followed(std::string path) {
    // The limit ends the walk when links point at each other in a circle.
    for (int i = 0; i < 40; ++i) {
      const auto node = nodes_.find(path);
      if (node == nodes_.end() || node->second.Kind != TFileEntry::TKind::Link) {
        break;
      }
      const std::string& target = node->second.Bytes;
      // A relative target counts from the link's folder: "b" in the link /t/a leads to /t/b.
      path = target[0] == '/' ? target : path.substr(0, path.find_last_of('/') + 1) + target;
    }
    return path;
  }

  std::map<std::string, TNode> nodes_;
  std::map<TFileHandle, std::string> handles_;
  TFileHandle lastHandle_ = 0;
  std::uint64_t lastId_ = 0;
  std::string current_ = "/";
  // The largest value of the type, in effect no limit until FillDiskAfter sets one.
  std::size_t spaceLeft_ = static_cast<std::size_t>(-1);
};

}  // namespace drahtolin::testsupport
