# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSOURCE_DIR=<tree> -P CheckSpdx.cmake
# Fails, naming each file, when a source file of the tree does not carry the
# licence line in its first line (C and C++: "// SPDX-License-Identifier: …";
# CMake, shell, Python and other "#!" scripts: "# SPDX-License-Identifier: …",
# after the "#!" line where there is one). Build trees (any folder holding a
# CMakeCache.txt, and build*/ and obj-*/ at the top), the packaging's
# staging folders and .git are skipped.
cmake_minimum_required(VERSION 3.25)

set(licence "SPDX-License-Identifier: GPL-3.0-or-later")

if(NOT EXISTS "${SOURCE_DIR}/LICENSE")
    message(FATAL_ERROR "LICENSE is missing at the root of ${SOURCE_DIR}")
endif()
file(READ "${SOURCE_DIR}/LICENSE" text LIMIT 200)
if(NOT text MATCHES "GNU GENERAL PUBLIC LICENSE[ \t\r\n]+Version 3")
    message(FATAL_ERROR "LICENSE is not the GNU General Public License version 3")
endif()

# A folder is searched unless it is a build tree or holds no sources.
function(shtormal_skipped dir out)
    get_filename_component(name "${dir}" NAME)
    get_filename_component(parent "${dir}" DIRECTORY)
    if(parent STREQUAL SOURCE_DIR AND name MATCHES "^(build|obj-)")
        set(${out} TRUE PARENT_SCOPE) # the build trees and the package's build folder
    elseif(EXISTS "${dir}/CMakeCache.txt" OR name STREQUAL ".git"
            OR dir MATCHES "/debian/(tmp|\\.debhelper|shtormal[^/]*)$")
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

set(missing "")
set(pending "${SOURCE_DIR}")
while(pending)
    list(POP_FRONT pending dir)
    file(GLOB entries LIST_DIRECTORIES true "${dir}/*" "${dir}/.[a-z]*")
    foreach(path IN LISTS entries)
        if(IS_SYMLINK "${path}")
            continue()
        endif()
        if(IS_DIRECTORY "${path}")
            shtormal_skipped("${path}" skip)
            if(NOT skip)
                list(APPEND pending "${path}")
            endif()
            continue()
        endif()
        get_filename_component(name "${path}" NAME)
        set(expect "")
        if(name MATCHES "\\.(cpp|h|c)$")
            set(expect "// ${licence}")
        elseif(name STREQUAL "CMakeLists.txt" OR name MATCHES "\\.(cmake|sh|py)$")
            set(expect "# ${licence}")
        elseif(NOT name MATCHES "\\.")
            file(READ "${path}" head LIMIT 2)
            if(head STREQUAL "#!")
                set(expect "# ${licence}")
            endif()
        endif()
        if(expect STREQUAL "")
            continue()
        endif()
        file(READ "${path}" head LIMIT 300)
        if(head MATCHES "^#![^\n]*\n")
            string(LENGTH "${CMAKE_MATCH_0}" skip)
            string(SUBSTRING "${head}" ${skip} -1 head)
        endif()
        string(FIND "${head}" "\n" end)
        string(SUBSTRING "${head}" 0 ${end} line)
        string(REGEX REPLACE "\r$" "" line "${line}")
        if(NOT line STREQUAL expect)
            file(RELATIVE_PATH shown "${SOURCE_DIR}" "${path}")
            list(APPEND missing "${shown}")
        endif()
    endforeach()
endwhile()

if(missing)
    list(JOIN missing "\n  " shown)
    message(FATAL_ERROR "These source files lack the line \"${licence}\":\n  ${shown}")
endif()
