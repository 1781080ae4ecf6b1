# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... [-DVALIDATOR=...] -P CheckInstall.cmake
string(RANDOM LENGTH 8 tag)
set(prefix ${BUILD_DIR}/install-check-${tag})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install failed (${rc}):\n${out}\n${err}")
endif()

set(expected
    bin/shtormal
    lib/shtormal/libshtormal-sound.so
    lib/shtormal/libshtormal-victory.so
    lib/shtormal/libshtormal-net.so
    share/applications/ru.tarvik.shtormal.desktop
    share/metainfo/ru.tarvik.shtormal.metainfo.xml)
if(EXISTS ${SOURCE_DIR}/resources/icons/shtormal.svg)
    list(APPEND expected share/icons/hicolor/scalable/apps/shtormal.svg)
    if(EXISTS ${BUILD_DIR}/packaging/icons)
        foreach(size 16 22 24 32 48 64 128 256)
            list(APPEND expected share/icons/hicolor/${size}x${size}/apps/shtormal.png)
        endforeach()
    endif()
endif()
file(GLOB sounds RELATIVE ${SOURCE_DIR}/resources/sounds ${SOURCE_DIR}/resources/sounds/*.wav)
foreach(sound ${sounds})
    list(APPEND expected share/shtormal/sounds/${sound})
endforeach()

set(missing)
foreach(file ${expected})
    if(NOT EXISTS ${prefix}/${file})
        list(APPEND missing ${file})
    endif()
endforeach()
if(VALIDATOR AND EXISTS ${prefix}/share/applications/ru.tarvik.shtormal.desktop)
    execute_process(COMMAND ${VALIDATOR} ${prefix}/share/applications/ru.tarvik.shtormal.desktop
        RESULT_VARIABLE valid OUTPUT_VARIABLE report)
    if(NOT valid EQUAL 0)
        list(APPEND missing "a valid desktop entry: ${report}")
    endif()
endif()
file(GLOB_RECURSE landed RELATIVE ${prefix} ${prefix}/*)
file(REMOVE_RECURSE ${prefix})
if(missing)
    message(FATAL_ERROR "not installed: ${missing}\ninstalled: ${landed}")
endif()
message(STATUS "installed as expected: ${landed}")
