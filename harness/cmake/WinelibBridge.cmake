# vexi_winelib_bridge(<name> KIND exe|dll SOURCES file... [LIBS lib...]): a
# winelib bridge to a host program or library, for running and testing under
# Wine on Linux only. The builtin <name>.so (lower case) goes to bridges/dlls,
# which is on WINEDLLPATH, and a placeholder PE <name> to bridges/program,
# copied beside the program: the program's search finds the placeholder and
# Wine loads the builtin in its place.
#
# Debian keeps winegcc and winebuild only in /usr/lib/wine; winegcc runs
# winebuild, so that folder goes on its PATH as well.
find_program(VEXI_WINEGCC winegcc HINTS /usr/lib/wine)
find_program(VEXI_WINEBUILD winebuild HINTS /usr/lib/wine)
if(NOT VEXI_WINEGCC OR NOT VEXI_WINEBUILD)
  message(FATAL_ERROR "winegcc and winebuild are needed for the Wine bridges of the tests: "
                      "install the Debian package wine64-tools (scripts/setup.sh does)")
endif()
get_filename_component(VEXI_WINE_TOOLS_DIR ${VEXI_WINEBUILD} DIRECTORY)

function(vexi_winelib_bridge name)
  cmake_parse_arguments(ARG "" "KIND;SPEC" "SOURCES;LIBS" ${ARGN})
  string(TOLOWER ${name} builtin)
  set(dlls ${CMAKE_BINARY_DIR}/bridges/dlls)
  set(program ${CMAKE_BINARY_DIR}/bridges/program)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/winegcc)
  # For a program winegcc adds ".so" to the name it is given; for a library it does not.
  set(kind_flags -mconsole)
  set(output ${work}/${builtin})
  if(ARG_KIND STREQUAL "dll")
    set(kind_flags -shared ${ARG_SPEC})
    set(output ${work}/${builtin}.so)
  endif()
  # winegcc writes the .so together with a launcher script; only the .so is kept.
  add_custom_command(
    OUTPUT ${dlls}/${builtin}.so
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dlls} ${work}
    COMMAND ${CMAKE_COMMAND} -E env "PATH=${VEXI_WINE_TOOLS_DIR}:$ENV{PATH}"
            ${VEXI_WINEGCC} -m64 ${kind_flags} -O2 -Wall -o ${output} ${ARG_SOURCES} ${ARG_LIBS}
    COMMAND ${CMAKE_COMMAND} -E copy ${work}/${builtin}.so ${dlls}/${builtin}.so
    DEPENDS ${ARG_SOURCES} ${ARG_SPEC}
    COMMENT "winelib bridge ${builtin}.so"
    VERBATIM)
  add_custom_command(
    OUTPUT ${program}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${program}
    COMMAND ${VEXI_WINEBUILD} -m64 --${ARG_KIND} --fake-module -E ${ARG_SPEC} -F ${name} -o ${program}/${name}
    DEPENDS ${ARG_SPEC}
    COMMENT "placeholder ${name}"
    VERBATIM)
  add_custom_target(${builtin}_bridge ALL DEPENDS ${dlls}/${builtin}.so ${program}/${name})
endfunction()
