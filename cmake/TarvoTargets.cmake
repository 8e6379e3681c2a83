# One static library per source folder; its sources are the folder's own .cpp files. FOLDERS
# names sub-folders whose files form the library instead, for classes that name each other
# across those folders (one library, several folders; each folder in one library only).
function(tarvo_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;FOLDERS" ${ARGN})
  if(ARG_FOLDERS)
    set(_src "")
    set(_hdr "")
    foreach(_folder IN LISTS ARG_FOLDERS)
      file(GLOB _folder_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${_folder}/*.cpp)
      file(GLOB _folder_hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${_folder}/*.h)
      list(APPEND _src ${_folder_src})
      list(APPEND _hdr ${_folder_hdr})
    endforeach()
  else()
    file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB _hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  if(NOT _src)
    # A folder of headers only.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${_src} ${_hdr})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# One GoogleTest executable per tested folder: tests/<name>/*.cpp, with the support library's
# main (tests/support/TestMain.cpp), which runs the tests headless. ENV entries (NAME=value)
# are handed to that main, which sets them whatever the environment says (the gl tests force
# SDL's offscreen driver). TIMEOUT (seconds) replaces the test command's per-test limit for
# these tests, stretched by TARVO_TIME_SCALE as the command's is (as it stands when configured).
function(tarvo_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS;LABELS;ENV" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(test_${name} ${_src})
  target_compile_options(test_${name} PRIVATE -Wall -Wextra)
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} tarvo_test_support)
  if(ARG_ENV)
    set(_entries "")
    foreach(_entry IN LISTS ARG_ENV)
      list(APPEND _entries "\"${_entry}\"")
    endforeach()
    list(JOIN _entries "," _entries)
    target_compile_definitions(test_${name} PRIVATE "TARVO_TEST_ENV=${_entries}")
  endif()
  set(_props "")
  if(ARG_LABELS)
    list(APPEND _props LABELS "${ARG_LABELS}")
  endif()
  # A whole-program run under its own X server (and, in the test build, the sanitizers) loads
  # a core in its bursts: holding one of the "window" slots of the build's resource file
  # (TARVO_WINDOW_RUNS), no more of them share the machine than that whatever -j says, and
  # their drivers' waits stay short of their limits. They are also the longest: a high cost
  # starts them first, so the short tests fill the cores around them instead of leaving them
  # to run alone at the end.
  if("window" IN_LIST ARG_LABELS)
    list(APPEND _props COST 1000 RESOURCE_GROUPS "window:1")
  endif()
  if(ARG_TIMEOUT)
    set(_scale 1)
    if(DEFINED ENV{TARVO_TIME_SCALE} AND NOT "$ENV{TARVO_TIME_SCALE}" STREQUAL "")
      set(_scale $ENV{TARVO_TIME_SCALE})
    endif()
    math(EXPR _timeout "${ARG_TIMEOUT} * ${_scale}")
    list(APPEND _props TIMEOUT ${_timeout})
  endif()
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${_props})
endfunction()

# libFuzzer targets: fuzz/<name>.cpp, each linked against the given libraries.
function(tarvo_fuzz name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(fuzz_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
endfunction()
