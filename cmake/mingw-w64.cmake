# Cross build for 64-bit Windows with mingw-w64 (posix threads), against the Qt
# that scripts/windows-qt.sh builds. Programs built here run under wine through
# scripts/wine-exec.sh, which ctest uses as the emulator.
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake [-DVELOR_QT_WIN=DIR] ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# try_compile() reads this file again in a project of its own: the Qt folder
# comes from the environment there.
if(NOT VELOR_QT_WIN)
    if(DEFINED ENV{VELOR_QT_WIN})
        set(VELOR_QT_WIN "$ENV{VELOR_QT_WIN}")
    else()
        set(VELOR_QT_WIN "$ENV{HOME}/.cache/velor/qt-6.4.2-mingw64")
    endif()
endif()
set(VELOR_QT_WIN "${VELOR_QT_WIN}" CACHE PATH "Qt built for Windows by scripts/windows-qt.sh")
set(ENV{VELOR_QT_WIN} "${VELOR_QT_WIN}")

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${VELOR_QT_WIN}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
list(APPEND CMAKE_PREFIX_PATH "${VELOR_QT_WIN}")

# moc, rcc and uic are the host's, of the same Qt version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-exec.sh")
