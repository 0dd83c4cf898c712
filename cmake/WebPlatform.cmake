# The web build (emscripten): the libraries come from the prefix scripts/web-deps builds from
# Debian's source packages, as imported targets under the names the desktop build's
# find_package calls give, so the rest of the build reads the same on both.

set(VELMORA_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "The web libraries (scripts/web-deps)")
set(VELMORA_WEB_SITE "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH
    "Where the page is written (index.html, velmora.js, .wasm, .data)")
if(NOT EXISTS "${VELMORA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${VELMORA_WEB_PREFIX}: run scripts/web-deps")
endif()

# C++ exceptions on every compile and the link (the game reports bad content by throwing), as
# WebAssembly's own exception handling: smaller and faster than exceptions through JavaScript,
# and in every browser that has the tail calls below (the page checks for both).
set(VELMORA_WEB_EH "-fwasm-exceptions" CACHE STRING "How C++ exceptions are built (-fexceptions: through JavaScript)")
# the shim folder supplies what the web's standard library lacks (coroutine, bit_cast, the
# floating-point charconv).
# Tail calls: the step sequences hand over from one coroutine to the next with symmetric
# transfer, which clang 14 lowers to a guaranteed tail call (every current browser has them).
add_compile_options(${VELMORA_WEB_EH} -mtail-call "SHELL:-isystem ${PROJECT_SOURCE_DIR}/src/platform/web/shim"
                    -Wno-deprecated-experimental-coroutine
                    "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=/velmora")
add_link_options(${VELMORA_WEB_EH} -mtail-call)

function(velmora_web_library name)  # velmora_web_library(target lib... INCLUDES dir...)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(paths)
  foreach(lib IN LISTS arg_LIBS)
    list(APPEND paths "${VELMORA_WEB_PREFIX}/lib/${lib}")
  endforeach()
  set(includes)
  foreach(dir IN LISTS arg_INCLUDES)
    list(APPEND includes "${VELMORA_WEB_PREFIX}/${dir}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${paths};${arg_LINK}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

velmora_web_library(glm::glm INCLUDES include)
velmora_web_library(nlohmann_json::nlohmann_json INCLUDES include)
velmora_web_library(SQLite::SQLite3 LIBS libsqlite3.a INCLUDES include)
velmora_web_library(ZLIB::ZLIB LIBS libz.a INCLUDES include)
velmora_web_library(PNG::PNG LIBS libpng16.a INCLUDES include LINK ZLIB::ZLIB)
velmora_web_library(Freetype::Freetype LIBS libfreetype.a INCLUDES include/freetype2
                    LINK PNG::PNG ZLIB::ZLIB)
velmora_web_library(SDL2::SDL2 LIBS libSDL2.a INCLUDES include include/SDL2)
velmora_web_library(SDL2_ttf::SDL2_ttf LIBS libSDL2_ttf.a INCLUDES include/SDL2
                    LINK Freetype::Freetype SDL2::SDL2)
velmora_web_library(SDL2_image::SDL2_image LIBS libSDL2_image.a INCLUDES include/SDL2
                    LINK SDL2::SDL2)
velmora_web_library(SDL2_mixer::SDL2_mixer LIBS libSDL2_mixer.a INCLUDES include/SDL2
                    LINK SDL2::SDL2)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # one thread on the web
