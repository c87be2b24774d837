# The Windows zip (cpack -G ZIP in the build folder): the two programs with
# the dictionary beside them, in one folder, as the window expects.
install(TARGETS dic_velnor velnor-dict RUNTIME DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/bin/Data.Idx ${CMAKE_BINARY_DIR}/bin/Data.dat DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES TRUE)  # the debugging information stays in the build
set(CPACK_PACKAGE_NAME velnor-dictionary)
set(CPACK_PACKAGE_VENDOR "velnor")
set(CPACK_SYSTEM_NAME windows-x86_64)
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}")
include(CPack)
