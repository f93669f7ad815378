# One folder, one library, linked only downward. velor_library() checks at configure
# time that every source and header of the folder includes only the folders it may,
# and no Qt header where the folder is Qt-free; a breach stops the build.

function(velor_check_includes folder qt_free allowed)
    file(GLOB _files ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    foreach(_file IN LISTS _files)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_file})
        file(STRINGS ${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(_line IN LISTS _includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" _target "${_line}")
            if(qt_free AND _target MATCHES "^(Q[A-Z][A-Za-z]*|Qt[A-Za-z]*/.*)$")
                message(FATAL_ERROR "${_file}: ${folder}/ is Qt-free but includes <${_target}>")
            endif()
            if(_line MATCHES "\"" AND _target MATCHES "/")
                get_filename_component(_dir ${_target} DIRECTORY)
                if(NOT _dir STREQUAL folder AND NOT _dir IN_LIST allowed)
                    message(FATAL_ERROR "${_file}: ${folder}/ may not include \"${_target}\"")
                endif()
            endif()
        endforeach()
    endforeach()
endfunction()

# Every .cpp of the folder must be listed, in the library or as built elsewhere, so
# that a file cannot drop out of the build unnoticed.
function(velor_check_listed folder listed)
    set(_names "")
    foreach(_source IN LISTS listed)
        if(_source STREQUAL "")
            continue()
        endif()
        get_filename_component(_name ${_source} NAME)
        list(APPEND _names ${_name})
    endforeach()
    file(GLOB _files ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    foreach(_file IN LISTS _files)
        get_filename_component(_name ${_file} NAME)
        if(NOT _name IN_LIST _names)
            message(FATAL_ERROR "${_file} is in no source list of ${folder}/")
        endif()
    endforeach()
endfunction()

# velor_library(NAME FOLDER dir [QT_FREE] SOURCES ... [PROGRAM_SOURCES ...] [MAY_INCLUDE dirs...]
#               [LINKS libs...]); PROGRAM_SOURCES are the folder's files that a program beside
# the library builds.
function(velor_library name)
    cmake_parse_arguments(L "QT_FREE" "FOLDER" "SOURCES;PROGRAM_SOURCES;MAY_INCLUDE;LINKS" ${ARGN})
    velor_check_includes(${L_FOLDER} "${L_QT_FREE}" "${L_MAY_INCLUDE}")
    velor_check_listed(${L_FOLDER} "${L_SOURCES};${L_PROGRAM_SOURCES}")
    add_library(${name} STATIC ${L_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_LINKS})
    if(L_QT_FREE)
        set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endif()
endfunction()

set(VELOR_MODEL_FOLDERS i18n core link schedule tariff app)
