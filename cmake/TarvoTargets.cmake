# One static library per source folder; its sources are the folder's own .cpp files.
function(tarvo_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    # A folder that holds headers only so far.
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

# One GoogleTest executable per tested folder: tests/<name>/*.cpp. Tests run headless: before
# main the executable sets SDL_VIDEODRIVER=dummy, SDL_AUDIODRIVER=dummy and ALSOFT_DRIVERS=null
# unless the environment has them; ENV entries (NAME=value) are set whatever the environment
# says (the gl tests force SDL's offscreen driver). The variables are set by the program itself
# because list-valued test properties do not survive gtest_discover_tests.
function(tarvo_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS;ENV" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    return()
  endif()
  set(_lines "")
  foreach(_entry SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null)
    string(REGEX REPLACE "=.*" "" _key "${_entry}")
    string(REGEX REPLACE "^[^=]*=" "" _value "${_entry}")
    string(APPEND _lines "    setenv(\"${_key}\", \"${_value}\", 0);\n")
  endforeach()
  foreach(_entry IN LISTS ARG_ENV)
    string(REGEX REPLACE "=.*" "" _key "${_entry}")
    string(REGEX REPLACE "^[^=]*=" "" _value "${_entry}")
    string(APPEND _lines "    setenv(\"${_key}\", \"${_value}\", 1);\n")
  endforeach()
  set(_env_src ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_environment.cpp)
  file(CONFIGURE OUTPUT ${_env_src} CONTENT
    "// Generated: the test environment of test_${name}.\n#include <cstdlib>\n\nnamespace {\nconst int environment_set = [] {\n${_lines}    return 0;\n}();\n} // namespace\n")
  add_executable(test_${name} ${_src} ${_env_src})
  target_compile_options(test_${name} PRIVATE -Wall -Wextra)
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE TARVO_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    TARVO_TEST_OUTPUT="${CMAKE_BINARY_DIR}")
  set(_props "")
  if(ARG_LABELS)
    list(APPEND _props LABELS "${ARG_LABELS}")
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
