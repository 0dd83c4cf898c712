# The page: velmora.js, velmora.wasm and velmora.data (the assets, fonts cut to the game's
# characters), built into page/, then the site in VELMORA_WEB_SITE (WebSite.cmake): index.html,
# the service worker sw.js, the app's manifest and icons, and the three files in the folder of
# their build. Static files any web server can host.
set(web_dir "${CMAKE_CURRENT_LIST_DIR}")
set(asset_dir "${CMAKE_BINARY_DIR}/assets")

# The fonts, cut at build time to every character the game's texts and code hold; the cut
# fails when a character is in neither font (tools/fontcut/fontcut.py).
find_program(VELMORA_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*"
     "${PROJECT_SOURCE_DIR}/src/*.cpp" "${PROJECT_SOURCE_DIR}/src/*.h"
     "${PROJECT_SOURCE_DIR}/src/*.json" "${PROJECT_SOURCE_DIR}/tools/assetgen/*.cpp")
set(VELMORA_TEXT_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH "")
set(VELMORA_EMOJI_FONT "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf" CACHE FILEPATH "")
add_custom_command(
  OUTPUT "${asset_dir}/Fonts/wqy-microhei.ttc" "${asset_dir}/Fonts/NotoColorEmoji.ttf"
  COMMAND "${VELMORA_DEBIAN_PYTHON}" "${PROJECT_SOURCE_DIR}/tools/fontcut/fontcut.py"
          --text "${VELMORA_TEXT_FONT}" --emoji "${VELMORA_EMOJI_FONT}" --out "${asset_dir}/Fonts"
          "${PROJECT_SOURCE_DIR}/assets" "${PROJECT_SOURCE_DIR}/src"
          "${PROJECT_SOURCE_DIR}/tools/assetgen"
  DEPENDS "${PROJECT_SOURCE_DIR}/tools/fontcut/fontcut.py" ${text_sources}
  COMMENT "Cutting the fonts to the game's characters"
  VERBATIM)
add_custom_target(velmora_web_fonts
  DEPENDS "${asset_dir}/Fonts/wqy-microhei.ttc" "${asset_dir}/Fonts/NotoColorEmoji.ttf")
add_dependencies(velmora velmora_web_fonts)

# The sounds as Ogg Vorbis (a tenth of the WAV files' size; SDL_mixer plays both and the
# game finds a clip under either ending).
set(ogg_dir "${CMAKE_BINARY_DIR}/web-sounds")
find_program(VELMORA_OGGENC oggenc REQUIRED)
add_custom_command(
  OUTPUT "${ogg_dir}/.stamp"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${ogg_dir}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${ogg_dir}"
  COMMAND sh -c "for f in \"$0\"/*.wav; do \"$1\" -Q -q 3 -o \"$2/$(basename \"$f\" .wav).ogg\" \"$f\" || exit 1; done"
          "${asset_dir}/Sounds" "${VELMORA_OGGENC}" "${ogg_dir}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${ogg_dir}/.stamp"
  DEPENDS "${asset_dir}/manifest.json"
  COMMENT "Encoding the sounds as Ogg Vorbis"
  VERBATIM)
add_custom_target(velmora_web_sounds DEPENDS "${ogg_dir}/.stamp")
add_dependencies(velmora_web_sounds velmora_assets)
add_dependencies(velmora velmora_web_sounds)

# The sprites and the app's icons (palette pictures where no one can tell, drawn by
# velmora_assetgen --web) packed tighter, pixel for pixel the same (tools/pngpack/pngpack.py).
set(png_dir "${CMAKE_BINARY_DIR}/web-pictures")
add_custom_command(
  OUTPUT "${png_dir}/.stamp"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${png_dir}"
  COMMAND sh -c "\"$0\" \"$1\" \"$2\" \"$3\"/Sprites/*.png >/dev/null && \"$0\" \"$1\" \"$4\" \"$3\"/Web/*.png >/dev/null"
          "${VELMORA_DEBIAN_PYTHON}" "${PROJECT_SOURCE_DIR}/tools/pngpack/pngpack.py"
          "${png_dir}/Sprites" "${asset_dir}" "${png_dir}/icons"
  COMMAND "${CMAKE_COMMAND}" -E touch "${png_dir}/.stamp"
  DEPENDS "${asset_dir}/manifest.json" "${PROJECT_SOURCE_DIR}/tools/pngpack/pngpack.py"
  COMMENT "Packing the sprites and icons"
  VERBATIM)
add_custom_target(velmora_web_pictures DEPENDS "${png_dir}/.stamp")
add_dependencies(velmora_web_pictures velmora_assets)
add_dependencies(velmora velmora_web_pictures)

set(page_dir "${CMAKE_BINARY_DIR}/page")
set_target_properties(velmora PROPERTIES
  OUTPUT_NAME velmora SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${page_dir}"
  LINK_DEPENDS "${web_dir}/velmora_page.js;${web_dir}/velmora_fetch.js;${web_dir}/velmora_transfer.js;${asset_dir}/manifest.json;${asset_dir}/Fonts/wqy-microhei.ttc;${ogg_dir}/.stamp;${png_dir}/.stamp")
set(exports _main _malloc _free _velmora_dump_ui _velmora_audio_samples _velmora_frames
    _velmora_frame_work_ms _velmora_first_frame_ms _velmora_fetch_finished _velmora_save_sent
    _velmora_save_received)
list(JOIN exports "," exports)
target_link_options(velmora PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=0 -sMINIFY_HTML=0
  -sENVIRONMENT=web -sMODULARIZE=0
  "-sEXPORTED_FUNCTIONS=[${exports}]"
  "-sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString,FS,addRunDependency,removeRunDependency]"
  "SHELL:--pre-js ${web_dir}/velmora_page.js"
  "SHELL:--js-library ${web_dir}/velmora_fetch.js"
  "SHELL:--js-library ${web_dir}/velmora_transfer.js"
  "SHELL:--preload-file ${asset_dir}@/assets"
  "SHELL:--preload-file ${ogg_dir}@/assets/Sounds"
  "SHELL:--preload-file ${png_dir}/Sprites@/assets/Sprites"
  "SHELL:--exclude-file *contact_sheet.png" "SHELL:--exclude-file *.wav"
  "SHELL:--exclude-file */assets/Web/*" "SHELL:--exclude-file */assets/Sprites/*"
  "SHELL:--exclude-file *.stamp")

# The site, written again whenever the game or a file of the page changes.
add_custom_command(
  OUTPUT "${VELMORA_WEB_SITE}/build.txt"
  COMMAND "${CMAKE_COMMAND}" "-DPAGE=${page_dir}" "-DSITE=${VELMORA_WEB_SITE}"
          "-DWEB_DIR=${web_dir}" "-DICONS=${png_dir}/icons" -P "${web_dir}/WebSite.cmake"
  DEPENDS velmora "${web_dir}/WebSite.cmake" "${web_dir}/index.html" "${web_dir}/sw.js"
          "${web_dir}/manifest.webmanifest" "${asset_dir}/manifest.json"
  COMMENT "Writing the site into ${VELMORA_WEB_SITE}"
  VERBATIM)
add_custom_target(velmora_web_site ALL DEPENDS "${VELMORA_WEB_SITE}/build.txt")
