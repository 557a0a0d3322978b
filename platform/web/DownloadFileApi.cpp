// The browser's side of TDownloadFileApi: the blocks of each open file, and on close either
// written into the file the user chose in the save dialog (a File System Access handle,
// replacing its bytes) or, for any other name, a Blob of them handed to the browser through a
// link's download. Module.lastDownload tells the name and the blocks' sizes of the last file
// handed over.
#include <emscripten/emscripten.h>

#include "objectfile/WindowsFileNames.h"
#include "platform/web/DownloadFileApi.h"

namespace drahtolin {
namespace {

constexpr int InvalidHandle = 6;
constexpr int InvalidParameter = 87;

// What JsDownloadClose answers besides a Windows error number.
constexpr int WrittenInPlace = 0;
constexpr int HandedOver = -1;

// JavaScript inside: clang-format would split its operators.
// clang-format off
EM_JS(void, JsDownloadOpen, (int handle, const char* name), {
  Module.downloads = Module.downloads || {};
  Module.downloads[handle] = { name: UTF8ToString(name), blocks: [] };
});
EM_JS(void, JsDownloadWrite, (int handle, const char* data, int size), {
  Module.downloads[handle].blocks.push(HEAPU8.slice(data, data + size));
});
// Module.chosenFiles holds the handles the page's save dialog was given, by the name it put
// into the file-name field (after a reload, once Module.chosenFilesRestored has them back). A handle's file is replaced as a whole on close: the browser
// writes a copy beside it and swaps it in, so a failure leaves the file as it was.
EM_ASYNC_JS(int, JsDownloadClose, (int handle), {
  var file = Module.downloads[handle];
  delete Module.downloads[handle];
  if (Module.chosenFilesRestored) { await Module.chosenFilesRestored; }
  var chosen = Module.chosenFiles && Module.chosenFiles[file.name];
  // A handle kept over a reload may have lost its permission: the browser asks again, on the
  // click that started the run. Refused, the file goes as a download, and is told so.
  if (chosen && typeof chosen.queryPermission === 'function') {
    var mode = { mode: 'readwrite' };
    try {
      if ((await chosen.queryPermission(mode)) !== 'granted' &&
          (typeof chosen.requestPermission !== 'function' ||
           (await chosen.requestPermission(mode)) !== 'granted')) {
        chosen = null;
      }
    } catch (e) {
      chosen = null;
    }
  }
  if (chosen) {
    var writable = null;
    try {
      writable = await chosen.createWritable();
      for (var i = 0; i < file.blocks.length; ++i) {
        await writable.write(file.blocks[i]);
      }
      await writable.close();
      return 0;
    } catch (e) {
      if (writable !== null) {
        try { await writable.abort(); } catch (ignored) {}
      }
      // Windows' numbers for what the browser refuses.
      var numbers = { NotAllowedError: 5, SecurityError: 5, NotFoundError: 2,
                      NoModificationAllowedError: 32, QuotaExceededError: 112 };
      return numbers[e && e.name] || 1117;
    }
  }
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
  return -1;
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
  const int answer = JsDownloadClose(static_cast<int>(handle));
  lastHandedOver_ = answer == HandedOver;
  return answer == WrittenInPlace || answer == HandedOver ? 0 : answer;
}

bool TDownloadFileApi::LastFileHandedOver() const {
  return lastHandedOver_;
}

}  // namespace drahtolin
