# Cross-building for 64-bit Windows with Debian's MinGW-w64 (posix threads,
# which std::thread and Qt need). Used for Qt, SDL2 and Tikotak alike.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TIKOTAK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TIKOTAK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TIKOTAK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TIKOTAK_MINGW}-windres)
set(CMAKE_AR ${TIKOTAK_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TIKOTAK_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come from the MinGW sysroot and the prefixes given in
# CMAKE_PREFIX_PATH / CMAKE_FIND_ROOT_PATH, never from the Linux system; host
# programs (moc, rcc, uic of Debian's Qt) are still found on the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TIKOTAK_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
