# Puts the page's files together in SITE: the page, its script and .wasm, the manifest with
# its icons, and the service worker, whose list is these files and whose cache is named after
# their bytes. Run by the build (cmake -P) after the page's program is linked.
set(files index.html drahtolin.js drahtolin.wasm manifest.webmanifest
          icons/drahtolin.svg icons/drahtolin-256.png icons/drahtolin-128.png icons/drahtolin-48.png)
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/icons)
# PAGE: the page as it is served, with or without the form in it.
file(COPY_FILE ${PAGE} ${SITE}/index.html)
foreach(file drahtolin.js drahtolin.wasm)
  file(COPY_FILE ${BUILD}/${file} ${SITE}/${file})
endforeach()
file(COPY_FILE ${SOURCE}/manifest.webmanifest ${SITE}/manifest.webmanifest)
file(COPY_FILE ${ICONS}/drahtolin.svg ${SITE}/icons/drahtolin.svg)
foreach(size 256 128 48)
  file(COPY_FILE ${ICONS}/hicolor/${size}x${size}/apps/drahtolin.png
       ${SITE}/icons/drahtolin-${size}.png)
endforeach()
set(hashes "")
set(DRAHTOLIN_SITE_FILES "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND DRAHTOLIN_SITE_FILES "'${file}', ")
endforeach()
string(REGEX REPLACE ", $" "" DRAHTOLIN_SITE_FILES "${DRAHTOLIN_SITE_FILES}")
string(SHA256 DRAHTOLIN_SITE_HASH "${hashes}")
string(SUBSTRING ${DRAHTOLIN_SITE_HASH} 0 16 DRAHTOLIN_SITE_HASH)
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)
