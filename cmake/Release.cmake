# The release archive of a Windows build, made by the build tree's own cpack
# (scripts/build.sh and scripts/package.sh run it after each Windows build):
# VexiVideo-<version>-win64.zip or -win32.zip, unpacking to one folder
# VexiVideo/ with the program, its settings and language files, an empty
# codecs folder for the encoder's codecs, the license and a README for users.
# The harness's bridges are never installed.
if(NOT WIN32)
  return()
endif()

set(VEXI_RELEASE_FOLDER VexiVideo)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(VEXI_RELEASE_PLATFORM win64)
else()
  set(VEXI_RELEASE_PLATFORM win32)
endif()

install(TARGETS VexiVideo RUNTIME DESTINATION ${VEXI_RELEASE_FOLDER})
# Text files with CR LF line ends: older Notepads show LF-only files as one line.
foreach(file dist/VexiVideoSetting.ini dist/English.txt dist/README.txt LICENSE)
  get_filename_component(name ${file} NAME)
  configure_file(${CMAKE_SOURCE_DIR}/${file} ${CMAKE_BINARY_DIR}/release/${name} @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/release/${name} DESTINATION ${VEXI_RELEASE_FOLDER})
endforeach()
install(DIRECTORY DESTINATION ${VEXI_RELEASE_FOLDER}/codecs)

# cpack installs what is already built: the program, not every test of the tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME VexiVideo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME VexiVideo-${PROJECT_VERSION}-${VEXI_RELEASE_PLATFORM})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
