# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DBINDIR=... -DMODULE_DIR=... -DDATA_DIR=...
#       -DDATAROOT=... -DMANDIR=... [-DVALIDATOR=...] [-DCHECK_PATHS=ON] -P CheckInstall.cmake
# Installs the build into an empty prefix other than the configured one and
# checks that everything lands where a desktop finds it, that the installed
# program finds its modules in that prefix (started from another folder,
# so nothing comes from the build tree or the current folder), and that no
# installed file names the build or the source folder.
string(RANDOM LENGTH 8 tag)
set(prefix ${BUILD_DIR}/install-check-${tag})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --strip
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install failed (${rc}):\n${out}\n${err}")
endif()

set(expected
    ${BINDIR}/shtormal
    ${MODULE_DIR}/libshtormal-sound.so
    ${MODULE_DIR}/libshtormal-victory.so
    ${MODULE_DIR}/libshtormal-net.so
    ${MANDIR}/man6/shtormal.6
    ${MANDIR}/ru/man6/shtormal.6
    ${DATAROOT}/applications/ru.tarvik.shtormal.desktop
    ${DATAROOT}/metainfo/ru.tarvik.shtormal.metainfo.xml)
if(EXISTS ${SOURCE_DIR}/resources/icons/shtormal.svg)
    list(APPEND expected ${DATAROOT}/icons/hicolor/scalable/apps/ru.tarvik.shtormal.svg)
    foreach(size 16 22 24 32 48 64 128 256)
        list(APPEND expected ${DATAROOT}/icons/hicolor/${size}x${size}/apps/ru.tarvik.shtormal.png)
    endforeach()
endif()
file(GLOB sounds RELATIVE ${SOURCE_DIR}/resources/sounds ${SOURCE_DIR}/resources/sounds/*.wav)
foreach(sound ${sounds})
    list(APPEND expected ${DATA_DIR}/sounds/${sound})
endforeach()

set(missing)
foreach(file ${expected})
    if(NOT EXISTS ${prefix}/${file})
        list(APPEND missing ${file})
    endif()
endforeach()
if(VALIDATOR AND EXISTS ${prefix}/${DATAROOT}/applications/ru.tarvik.shtormal.desktop)
    execute_process(COMMAND ${VALIDATOR} ${prefix}/${DATAROOT}/applications/ru.tarvik.shtormal.desktop
        RESULT_VARIABLE valid OUTPUT_VARIABLE report)
    if(NOT valid EQUAL 0)
        list(APPEND missing "a valid desktop entry: ${report}")
    endif()
endif()

# The installed program loads its modules from the prefix it was put in.
set(elsewhere ${prefix}-cwd)
file(MAKE_DIRECTORY ${elsewhere})
execute_process(COMMAND ${prefix}/${BINDIR}/shtormal --check-modules WORKING_DIRECTORY ${elsewhere}
    RESULT_VARIABLE loaded OUTPUT_VARIABLE report ERROR_VARIABLE report)
file(REAL_PATH ${prefix}/${MODULE_DIR} module_folder)
foreach(module sound victory net)
    if(NOT report MATCHES "shtormal-${module}: ${module_folder}/libshtormal-${module}\\.so")
        list(APPEND missing "the ${module} module loaded from ${module_folder} (${loaded}: ${report})")
    endif()
endforeach()

# No installed file names the folders it was built from (a sanitizer build
# keeps its source locations for its reports, so it is not asked).
if(CHECK_PATHS)
    file(GLOB_RECURSE installed ${prefix}/*)
    foreach(file ${installed})
        foreach(folder ${BUILD_DIR} ${SOURCE_DIR})
            file(STRINGS ${file} found REGEX "${folder}" LIMIT_COUNT 1)
            if(found)
                file(RELATIVE_PATH shown ${prefix} ${file})
                list(APPEND missing "${shown} without the path ${folder}")
            endif()
        endforeach()
    endforeach()
endif()

file(GLOB_RECURSE landed RELATIVE ${prefix} ${prefix}/*)
file(REMOVE_RECURSE ${prefix} ${elsewhere})
if(missing)
    list(JOIN missing "\n  " shown)
    message(FATAL_ERROR "not as expected:\n  ${shown}\ninstalled: ${landed}")
endif()
message(STATUS "installed as expected: ${landed}")
