# SPDX-License-Identifier: GPL-3.0-or-later
# shtormal_sources(VAR folder files...): appends the files, named relative to
# `folder` of the source tree, to the list VAR, and remembers them as listed.
function(shtormal_sources var folder)
    set(files ${${var}})
    foreach(file ${ARGN})
        list(APPEND files ${PROJECT_SOURCE_DIR}/${folder}/${file})
    endforeach()
    set(${var} ${files} PARENT_SCOPE)
    set_property(GLOBAL APPEND PROPERTY SHTORMAL_LISTED_SOURCES ${files})
endfunction()

# shtormal_require_listed(folders...): stops the configure step when a .cpp
# or .h file of one of these folders is in no target's list.
function(shtormal_require_listed)
    get_property(listed GLOBAL PROPERTY SHTORMAL_LISTED_SOURCES)
    foreach(folder ${ARGN})
        file(GLOB present CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
        foreach(file ${present})
            if(NOT file IN_LIST listed)
                file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${file})
                message(FATAL_ERROR "${name} is in no target's source list: add it to its target's list")
            endif()
        endforeach()
    endforeach()
endfunction()
