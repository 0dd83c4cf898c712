# cmake -DSOURCE_DIR=... -DDEST_DIR=... -P CopyAssets.cmake
# Copies the repository's assets/ folder into the build's assets/ folder; files whose time
# stamps match are skipped. A repository without assets/ yet copies nothing.
if(NOT DEFINED SOURCE_DIR OR NOT DEFINED DEST_DIR)
  message(FATAL_ERROR "CopyAssets.cmake needs SOURCE_DIR and DEST_DIR")
endif()
file(MAKE_DIRECTORY "${DEST_DIR}")
if(IS_DIRECTORY "${SOURCE_DIR}")
  file(COPY "${SOURCE_DIR}/" DESTINATION "${DEST_DIR}")
endif()
