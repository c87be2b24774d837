# Cross-building for 64-bit Windows with Debian's mingw-w64.  The -posix
# compilers: the -win32 ones (what the unsuffixed names point to) have no
# std::thread or std::mutex.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DVELNOR_WINDOWS_SYSROOT=<folder with FriBidi and googletest> ...
# tools/build-windows.sh does all of it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The libraries built for Windows here (FriBidi, googletest) beside mingw's own.
set(VELNOR_WINDOWS_SYSROOT "" CACHE PATH "Folder of the libraries cross-built for Windows")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELNOR_WINDOWS_SYSROOT)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${VELNOR_WINDOWS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Every program linked statically, so that it needs no DLL but the
# system's; zlib's static archive, not its DLL's import library.
set(ZLIB_USE_STATIC_LIBS ON)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# pkg-config must see the Windows FriBidi, never the host's.
if(VELNOR_WINDOWS_SYSROOT)
  set(ENV{PKG_CONFIG_LIBDIR} "${VELNOR_WINDOWS_SYSROOT}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()
# The build runs velnor-dict.exe (the starter dictionary) under Wine.
find_program(VELNOR_WINE wine)
if(VELNOR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELNOR_WINE})
endif()
