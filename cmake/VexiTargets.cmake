# Helpers shared by the three builds (Windows x86_64, Windows i686, native Linux).
#
# The native build runs every test from one ctest: its own GoogleTest programs,
# the Windows test programs of the x86_64 build (VEXI_WIN64_DIR) under wine64,
# and the end-to-end scripts.

enable_testing()

set(VEXI_SCRIPTS_DIR ${CMAKE_SOURCE_DIR}/scripts)
# Windows and end-to-end tests each take one Wine desktop (scripts/desktops.sh)
# from ctest's resource file, and run on it through scripts/on-desktop.sh.
if(VEXI_WIN64_DIR)
  get_filename_component(VEXI_DESKTOPS_DIR "${VEXI_WIN64_DIR}/../desktops" ABSOLUTE)
  set(VEXI_ON_DESKTOP bash ${VEXI_SCRIPTS_DIR}/on-desktop.sh ${VEXI_DESKTOPS_DIR})
endif()

if(WIN32)
  add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX WIN32_LEAN_AND_MEAN)
  add_compile_options(-Wall -Wextra)
  # One self-contained program file: no runtime DLL beside it.
  add_link_options(-static -static-libgcc -static-libstdc++)
  # Sections on page boundaries in the file too: Wine then maps the program's
  # pages as they are used, where it reads a file of 512-byte alignment into
  # memory whole.
  add_link_options(-Wl,--file-alignment,4096)
else()
  add_compile_options(-Wall -Wextra -fno-omit-frame-pointer)
  option(VEXI_SANITIZE "Build the native tests with ASan and UBSan" ON)
  if(VEXI_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

# GoogleTest: Debian's prebuilt libraries for the native build (libgtest-dev),
# its sources built with mingw for the Windows tests (googletest). The i686
# build makes only the program.
set(VEXI_TESTS_ENABLED OFF)
if(WIN32 AND NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
    message(FATAL_ERROR "the GoogleTest sources are needed for the Windows tests: "
                        "install the Debian package googletest (scripts/setup.sh does)")
  endif()
  set(VEXI_TESTS_ENABLED ON)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(VEXI_GTEST_MAIN gtest_main)
elseif(NOT WIN32)
  find_package(GTest)
  if(NOT GTest_FOUND)
    message(FATAL_ERROR "GoogleTest is needed for the native tests: "
                        "install the Debian package libgtest-dev (scripts/setup.sh does)")
  endif()
  set(VEXI_TESTS_ENABLED ON)
  set(VEXI_GTEST_MAIN GTest::gtest_main)
endif()

# vexi_library(<folder> [PORTABLE src...] [WINDOWS src...] [NATIVE src...]
#              [USES folder...] [SYSTEM lib...]): the library of one folder,
# vexi_<folder>. PORTABLE sources need no Win32 and go into every build (the
# native one tests them with sanitizers and fuzzes them); WINDOWS sources go
# into the Windows builds only, NATIVE ones into the Linux build only.
#
# The folders depend one way: a folder sees the headers of the folders it
# USES (and of theirs), and no others. Each library exposes an include root of
# its own that holds its folder alone, so an include against the direction of
# USES finds no file and the build stops there.
function(vexi_library folder)
  cmake_parse_arguments(ARG "" "" "PORTABLE;WINDOWS;NATIVE;USES;SYSTEM" ${ARGN})
  set(sources ${ARG_PORTABLE})
  if(WIN32)
    list(APPEND sources ${ARG_WINDOWS})
  else()
    list(APPEND sources ${ARG_NATIVE})
  endif()
  set(target vexi_${folder})
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
    if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      # Coverage for the fuzz targets, which link these libraries.
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${VEXI_INCLUDE_ROOTS}/${folder})
  foreach(used ${ARG_USES})
    target_link_libraries(${target} ${scope} vexi_${used})
  endforeach()
  if(WIN32 AND ARG_SYSTEM)
    target_link_libraries(${target} ${scope} ${ARG_SYSTEM})
  endif()
endfunction()

# The include root of each folder: <build>/include-roots/<folder>/<folder>
# links to the folder itself. The harness has one too, for its window driver. Where the file system cannot link (a Windows
# host without the right to), every root is the source tree, and the
# direction goes unchecked there; the Linux builds check it.
set(VEXI_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-roots)
foreach(folder base resources dialogkit settings media engine supervision shell harness)
  set(root ${VEXI_INCLUDE_ROOTS}/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} RESULT linked SYMBOLIC)
    if(NOT linked EQUAL 0)
      file(REMOVE_RECURSE ${root})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR} ${root} SYMBOLIC)
    endif()
  endif()
endforeach()

# The folder a test or fuzz target belongs to: the first part of its source
# folder's path (engine for engine/tests).
function(vexi_owning_folder out)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder "${relative}")
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# vexi_native_test(name source...): a GoogleTest program of the native build.
function(vexi_native_test name)
  if(WIN32 OR NOT VEXI_TESTS_ENABLED)
    return()
  endif()
  vexi_owning_folder(folder)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE vexi_${folder} ${VEXI_GTEST_MAIN})
  add_test(NAME native.${name} COMMAND ${name})
  set_tests_properties(native.${name} PROPERTIES TIMEOUT 300)
endfunction()

# vexi_wine_test(name SOURCES file... [CODEPAGES cp...] [RESOURCES rc...] [LIBS lib...] [TIMEOUT s]
#                [WRAPPER script]):
# a GoogleTest program built by the Windows x86_64 build and run under wine64
# by the native build's ctest, once per code page (936 runs it under the
# zh_CN.UTF-8 locale, 1252 under C, 1252.utf8 under C.UTF-8: see
# scripts/wine-test.sh). Without CODEPAGES it runs under 936.
# LIBS are test helpers it links besides its folder's library.
function(vexi_wine_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;WRAPPER" "SOURCES;CODEPAGES;RESOURCES;LIBS" ${ARGN})
  if(NOT ARG_CODEPAGES)
    set(ARG_CODEPAGES 936)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(WIN32 AND VEXI_TESTS_ENABLED)
    # Every Windows test carries the program's resources (dialogs, strings, icon).
    vexi_owning_folder(folder)
    add_executable(${name} ${ARG_SOURCES} ${ARG_RESOURCES} $<TARGET_OBJECTS:vexi_resource_script>)
    target_link_libraries(${name} PRIVATE vexi_${folder} ${ARG_LIBS} ${VEXI_GTEST_MAIN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  elseif(NOT WIN32 AND VEXI_WIN64_DIR)
    # A WRAPPER script prepares what the test needs outside Windows and runs the rest of its command line.
    set(wrapper "")
    if(ARG_WRAPPER)
      set(wrapper bash ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_WRAPPER})
    endif()
    foreach(cp ${ARG_CODEPAGES})
      add_test(NAME wine.${name}.cp${cp}
               COMMAND ${VEXI_ON_DESKTOP} ${wrapper} bash ${VEXI_SCRIPTS_DIR}/wine-test.sh ${cp}
                       ${VEXI_WIN64_DIR}/tests/${name}.exe)
      set_tests_properties(wine.${name}.cp${cp} PROPERTIES TIMEOUT ${ARG_TIMEOUT} RESOURCE_GROUPS desktops:1)
    endforeach()
  endif()
endfunction()

# vexi_script_test(name script [TIMEOUT s] [COST s]): an end-to-end script of
# the native build, run with the environment the test command prepared (Wine
# prefix, display). COST, about its seconds, has ctest start the longest tests
# first in a build tree that has no measured costs yet; later runs order the
# others by what they measured.
function(vexi_script_test name script)
  cmake_parse_arguments(ARG "" "TIMEOUT;COST" "" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  if(NOT WIN32 AND VEXI_WIN64_DIR)
    add_test(NAME e2e.${name} COMMAND ${VEXI_ON_DESKTOP} bash ${script})
    set_tests_properties(e2e.${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} RESOURCE_GROUPS desktops:1
                         ENVIRONMENT "VEXI_WIN64_DIR=${VEXI_WIN64_DIR};VEXI_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    if(ARG_COST)
      set_tests_properties(e2e.${name} PROPERTIES COST ${ARG_COST})
    endif()
  endif()
endfunction()

# vexi_fuzz_target(name source...): a libFuzzer target (clang only), run by
# ctest for a short bounded time from its seed corpus (corpus/<name> beside
# its sources, inputs a minute's run found, minimized) and what its runs in
# this build tree found since (fuzz-corpus/<name>, where it writes), so each
# run goes on from the coverage the last ones reached instead of finding it
# again; run it longer by hand from the build tree with the same folders.
function(vexi_fuzz_target name)
  if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  add_executable(${name} ${ARGN})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  vexi_owning_folder(folder)
  target_link_libraries(${name} PRIVATE vexi_${folder})
  set(found ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
  file(MAKE_DIRECTORY ${found})
  add_test(NAME fuzz.${name} COMMAND ${name} -max_total_time=5 -rss_limit_mb=2048
                                     ${found} ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 120)
endfunction()
