# Installing the program: cmake --install, and a Debian package through CPack.
#
# Everything that looks for its files in its own folder goes into one program
# folder: dic_velnor and velnor-dict read Data.Idx and Data.dat beside them,
# and velnor-dict runs velnor-dict-render from there.  They find that folder
# through /proc/self/exe, which names the real file, so the commands on PATH
# are symbolic links into it.
set(VELNOR_PROGRAM_FOLDER lib/velnor-dictionary)

set(velnor_programs velnor-dict)
if(NOT VELNOR_CORE_ONLY)
  list(APPEND velnor_programs dic_velnor velnor-dict-render)
endif()
install(TARGETS ${velnor_programs} RUNTIME DESTINATION ${VELNOR_PROGRAM_FOLDER})
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Data.Idx ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Data.dat
  DESTINATION ${VELNOR_PROGRAM_FOLDER})

set(velnor_commands velnor-dict)
if(NOT VELNOR_CORE_ONLY)
  list(APPEND velnor_commands dic_velnor)
endif()
foreach(command ${velnor_commands})
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${command}\")
    message(STATUS \"Installing: \${link}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"../${VELNOR_PROGRAM_FOLDER}/${command}\" \"\${link}\" SYMBOLIC)")
endforeach()

# Debian wants the changelog of a native package compressed, without a time
# stamp, as changelog.gz beside the copyright.
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND gzip -9nfk ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog
  VERBATIM)
add_custom_target(velnor_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
# Manual pages of the commands on PATH, compressed the same way.
foreach(command ${velnor_commands})
  configure_file(${PROJECT_SOURCE_DIR}/data/man/${command}.1 ${CMAKE_BINARY_DIR}/man/${command}.1 @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${command}.1.gz
    COMMAND gzip -9nfk ${CMAKE_BINARY_DIR}/man/${command}.1
    DEPENDS ${CMAKE_BINARY_DIR}/man/${command}.1
    VERBATIM)
  add_custom_target(velnor_man_${command} ALL DEPENDS ${CMAKE_BINARY_DIR}/man/${command}.1.gz)
  install(FILES ${CMAKE_BINARY_DIR}/man/${command}.1.gz DESTINATION share/man/man1)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/data/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DESTINATION share/doc/velnor-dictionary)

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME velnor-dictionary)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR velnor)
set(CPACK_PACKAGE_CONTACT "velnor <maintainers@velnor.example>" CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "English to Persian pop-up dictionary")
# The starter dictionary's headwords, counted from its source (lines that are
# neither blank nor comments), with a thousands separator.
execute_process(COMMAND grep -c -v -e "^#" -e "^$" ${PROJECT_SOURCE_DIR}/data/en-fa.tsv
  OUTPUT_VARIABLE velnor_headword_count OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "([0-9])([0-9][0-9][0-9])$" "\\1,\\2" velnor_headword_count "${velnor_headword_count}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/en-fa.tsv)
# The long description, one paragraph; the summary above is its first line.
set(CPACK_PACKAGE_DESCRIPTION "A small English to Persian (Farsi) dictionary that waits in the system
tray. Type an English word into its window, or select a word in any program
and press Ctrl+F12 or Ctrl+Q, to read its Persian meaning drawn right to
left. It comes with a starter dictionary of ${velnor_headword_count} English headwords, and
the velnor-dict command looks words up from the terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELNOR_PRODUCT_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_GENERATOR DEB)
include(CPack)
