# Cross-building the Windows reader on Linux with Debian's mingw-w64
# (g++-mingw-w64-x86-64):
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=platform/win32/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_qv_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_qv_mingw}-gcc)
set(CMAKE_CXX_COMPILER ${_qv_mingw}-g++)
set(CMAKE_RC_COMPILER ${_qv_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_qv_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
