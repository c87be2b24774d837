# The Windows zip (cpack -G ZIP in the build folder): the two programs with
# the dictionary beside them, in one folder, as the window expects.
install(TARGETS dic_velnor velnor-dict RUNTIME DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/bin/Data.Idx ${CMAKE_BINARY_DIR}/bin/Data.dat DESTINATION .)
# Authenticode-signed once stripped (a signature covers the bytes as they
# ship), where the environment names a certificate (tools/sign-windows.sh).
install(CODE "execute_process(COMMAND \"${PROJECT_SOURCE_DIR}/tools/sign-windows.sh\"
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/dic_velnor.exe\"
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/velnor-dict.exe\"
  COMMAND_ERROR_IS_FATAL ANY)")
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES TRUE)  # the debugging information stays in the build
set(CPACK_PACKAGE_NAME velnor-dictionary)
set(CPACK_PACKAGE_VENDOR "velnor")
set(CPACK_SYSTEM_NAME windows-x86_64)
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}")
include(CPack)

# The installer (NSIS, where makensis is installed): what the zip holds,
# stripped, installed for the user alone, with an uninstaller.
find_program(VELNOR_MAKENSIS makensis)
if(VELNOR_MAKENSIS)
  set(stage ${CMAKE_BINARY_DIR}/installer-stage)
  set(setup ${CMAKE_BINARY_DIR}/velnor-dictionary-${PROJECT_VERSION}-windows-x86_64-setup.exe)
  add_custom_command(OUTPUT ${setup}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${stage} --strip
    COMMAND ${VELNOR_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSTAGE=${stage}
            -DSIGN=${PROJECT_SOURCE_DIR}/tools/sign-windows.sh
            -DICON=${PROJECT_SOURCE_DIR}/src/win/velnor.ico -DOUT=${setup}
            ${PROJECT_SOURCE_DIR}/src/win/installer.nsi
    DEPENDS dic_velnor velnor-dict starter_dictionary ${PROJECT_SOURCE_DIR}/src/win/installer.nsi
            ${PROJECT_SOURCE_DIR}/src/win/velnor.ico ${PROJECT_SOURCE_DIR}/tools/sign-windows.sh
    COMMENT "The Windows installer"
    VERBATIM)
  add_custom_target(velnor_installer ALL DEPENDS ${setup})
endif()
