# Writes the site (cmake -DPAGE=... -DSITE=... -DWEB_DIR=... -DICONS=... -P WebSite.cmake):
#   SITE/index.html, sw.js, manifest.webmanifest, icons/icon-192.png, icons/icon-512.png
#   SITE/<build>/velmora.js, velmora.wasm, velmora.data
# <build> is the first 16 hexadecimal digits of a SHA-256 over every file of the site, so a
# build that differs in any byte has another folder, another service-worker cache and another
# service worker: a page only ever loads the files of its own build.
foreach(var PAGE SITE WEB_DIR ICONS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "WebSite.cmake needs -D${var}=...")
  endif()
endforeach()

set(built velmora.js velmora.wasm velmora.data)
set(templates index.html sw.js manifest.webmanifest)
set(icons icon-192.png icon-512.png)
set(sums "")
foreach(file IN LISTS built)
  file(SHA256 "${PAGE}/${file}" sum)
  string(APPEND sums "${file}:${sum}\n")
endforeach()
foreach(file IN LISTS templates)
  file(SHA256 "${WEB_DIR}/${file}" sum)
  string(APPEND sums "${file}:${sum}\n")
endforeach()
foreach(file IN LISTS icons)
  file(SHA256 "${ICONS}/${file}" sum)
  string(APPEND sums "${file}:${sum}\n")
endforeach()
string(SHA256 id "${sums}")
string(SUBSTRING "${id}" 0 16 VELMORA_BUILD)

file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}/${VELMORA_BUILD}" "${SITE}/icons")
foreach(file IN LISTS built)
  file(COPY_FILE "${PAGE}/${file}" "${SITE}/${VELMORA_BUILD}/${file}")
endforeach()
foreach(file IN LISTS templates)
  configure_file("${WEB_DIR}/${file}" "${SITE}/${file}" @ONLY)
endforeach()
foreach(file IN LISTS icons)
  file(COPY_FILE "${ICONS}/${file}" "${SITE}/icons/${file}")
endforeach()
file(WRITE "${SITE}/build.txt" "${VELMORA_BUILD}\n")
message(STATUS "The page of build ${VELMORA_BUILD} is in ${SITE}")
