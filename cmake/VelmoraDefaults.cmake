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
# which mirror a source folder's subsystems), discovered by CTest. Every test gets one label
# by the file it is in (ctest -L / -LE, the presets):
#   fuzz     a fuzz target's corpus and its mutations (<Name>FuzzTest.cpp)
#   program  runs the built game program (the file uses support/GameProgram.h's gameprogram::)
#   scene    the whole farm in process (tests/scene, tests/sim)
#   unit     one subsystem in process (every other folder)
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
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
    TEST_LIST ${name}_TESTS)
  velmora_test_labels(${name} "${folder}" "${files}")
endfunction()

# The labels of velmora_test: a file read by ctest after the discovered tests, labelling each
# test by its suite's file. A suite split over files of two kinds is an error here.
function(velmora_test_labels name folder files)
  set(default unit)
  if(folder MATCHES "^(scene|sim)$")
    set(default scene)
  endif()
  set(kinds "")
  foreach(file IN LISTS files)
    get_filename_component(stem "${file}" NAME_WE)
    file(READ "${file}" text)
    if(stem MATCHES "FuzzTest$")
      set(kind fuzz)
    elseif(text MATCHES "gameprogram::")
      set(kind program)
    else()
      set(kind ${default})
    endif()
    string(REGEX MATCHALL "(^|\n)(TEST|TEST_F|TEST_P)\\([ \n]*[A-Za-z0-9_]+" heads "${text}")
    foreach(head IN LISTS heads)
      string(REGEX REPLACE ".*\\([ \n]*" "" suite "${head}")
      if(DEFINED kind_of_${suite} AND NOT kind_of_${suite} STREQUAL kind)
        message(FATAL_ERROR "${name}: the tests of ${suite} are in files of two kinds "
                            "(${kind_of_${suite}} and ${kind}); ${file}")
      endif()
      if(NOT DEFINED kind_of_${suite})
        set(kind_of_${suite} ${kind})
        string(APPEND kinds "set(_kind_${name}_${suite} ${kind})\n")
      endif()
    endforeach()
  endforeach()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
  file(WRITE "${out}" "${kinds}" [=[
foreach(_test IN LISTS ]=] "${name}_TESTS" [=[)
  string(REGEX REPLACE "^([A-Za-z0-9_]+/)?([A-Za-z0-9_]+)[.].*" "\\2" _suite "${_test}")
  if(DEFINED _kind_]=] "${name}" [=[_${_suite})
    list(APPEND _label_${_kind_]=] "${name}" [=[_${_suite}} "${_test}")
  else()
    list(APPEND _label_]=] "${default}" [=[ "${_test}")
  endif()
endforeach()
foreach(_kind unit scene program fuzz)
  if(_label_${_kind})
    set_tests_properties(${_label_${_kind}} PROPERTIES LABELS ${_kind})
  endif()
  unset(_label_${_kind})
endforeach()
]=])
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${out}")
endfunction()
