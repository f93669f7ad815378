# What the Windows build needs beyond the shared CMake files. Included from the
# top level when the target is Windows (cmake/mingw-w64.cmake cross-builds it).

enable_language(RC)  # the program's icon

# Debian ships googletest as sources only for a foreign target: build it here.
if(VELOR_TESTS AND NOT TARGET GTest::gtest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    foreach(_gtest gtest gtest_main gmock gmock_main)
        set_target_properties(${_gtest} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        if(NOT TARGET GTest::${_gtest})
            add_library(GTest::${_gtest} ALIAS ${_gtest})
        endif()
    endforeach()
endif()

# Windows 8.1 API and up; UNICODE so that the W functions are the plain names.
add_compile_definitions(_WIN32_WINNT=0x0603 WINVER=0x0603 UNICODE _UNICODE)
