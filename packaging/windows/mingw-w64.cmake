# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64, in its posix
# thread model: Qt needs std::thread and std::mutex, which the win32 model of
# GCC 12 lacks.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CAMBIX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CAMBIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CAMBIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CAMBIX_MINGW_TRIPLE}-windres)

# Headers and libraries from the MinGW tree (and from the prefixes the caller
# adds, Qt's among them), never from the build machine's /usr; programs, such
# as Qt's host tools, from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${CAMBIX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
