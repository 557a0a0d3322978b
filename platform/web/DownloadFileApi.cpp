// The browser's side of TDownloadFileApi: the blocks of each open file, and on close a Blob of
// them handed to the browser through a link's download. Module.lastDownload tells the name
// and the blocks' sizes of the last file handed over.
#include <emscripten/emscripten.h>

#include "objectfile/WindowsFileNames.h"
#include "platform/web/DownloadFileApi.h"

namespace drahtolin {
namespace {

constexpr int InvalidHandle = 6;
constexpr int InvalidParameter = 87;

// JavaScript inside: clang-format would split its operators.
// clang-format off
EM_JS(void, JsDownloadOpen, (int handle, const char* name), {
  Module.downloads = Module.downloads || {};
  Module.downloads[handle] = { name: UTF8ToString(name), blocks: [] };
});
EM_JS(void, JsDownloadWrite, (int handle, const char* data, int size), {
  Module.downloads[handle].blocks.push(HEAPU8.slice(data, data + size));
});
EM_JS(void, JsDownloadClose, (int handle), {
  var file = Module.downloads[handle];
  delete Module.downloads[handle];
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob(file.blocks, { type: 'application/octet-stream' }));
  link.download = file.name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  Module.lastDownload = {
    name: file.name,
    blockSizes: file.blocks.map(function (block) { return block.length; })
  };
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
});
// clang-format on

}  // namespace

int TDownloadFileApi::CreateAlways(const std::string& fileName, TFileHandle& handle) {
  if (const int error = WindowsFileNameError(fileName); error != 0) {
    return error;
  }
  handle = ++lastHandle_;
  open_.emplace(handle, fileName);
  JsDownloadOpen(static_cast<int>(handle), WindowsCreatedName(fileName).c_str());
  return 0;
}

bool TDownloadFileApi::IsCharacterDevice(TFileHandle) {
  return false;
}

int TDownloadFileApi::Write(TFileHandle handle, const char* data, std::size_t size) {
  if (!open_.contains(handle)) {
    return InvalidHandle;
  }
  if (size > 0x7FFFFFFF) {
    return InvalidParameter;
  }
  JsDownloadWrite(static_cast<int>(handle), data, static_cast<int>(size));
  return 0;
}

int TDownloadFileApi::Close(TFileHandle handle) {
  if (open_.erase(handle) == 0) {
    return InvalidHandle;
  }
  JsDownloadClose(static_cast<int>(handle));
  return 0;
}

}  // namespace drahtolin
