# Compiler settings shared by every target of the project.

set(VELMORA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow)
if(VELMORA_WERROR)
  list(APPEND VELMORA_WARNINGS -Werror)
endif()

if(VELMORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# velmora_defaults(target): warnings and the project's include root.
function(velmora_defaults target)
  target_compile_options(${target} PRIVATE ${VELMORA_WARNINGS})
endfunction()

# velmora_sources(out folder): the .cpp files of a source folder (not recursive).
# Globbing keeps each subsystem's folder self-contained: adding a file needs no CMake edit.
function(velmora_sources out folder)
  file(GLOB files CONFIGURE_DEPENDS "${folder}/*.cpp")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# velmora_test(name folder LIBS...): one test program per tests/ folder (with its subfolders,
# which mirror a source folder's subsystems), discovered by CTest.
function(velmora_test name folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(NOT files)
    return()
  endif()
  add_executable(${name} ${files})
  velmora_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gmock_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VELMORA_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
