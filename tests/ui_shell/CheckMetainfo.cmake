# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DAPPSTREAMCLI=... -DSOURCE_DIR=... -DWORK_DIR=... -DVERSION=... -P CheckMetainfo.cmake
# Writes the AppStream file as a build without a web page and as one with a
# page, and has each validated pedantically: any error, warning, info or
# pedantic hint fails, but for the one info of an AppStream older than 1.0,
# which does not know <developer> yet. Each file names the licences, a
# content rating and this version's release, and no placeholder address.
include(${SOURCE_DIR}/packaging/Metainfo.cmake)
execute_process(COMMAND ${APPSTREAMCLI} --version OUTPUT_VARIABLE tool)
string(REGEX MATCH "[0-9]+\\.[0-9]+(\\.[0-9]+)?" tool_version "${tool}")

set(failures)
foreach(kind plain web)
    set(homepage "")
    if(kind STREQUAL web)
        set(homepage "https://shtormal.test/")
    endif()
    set(file ${WORK_DIR}/metainfo-${kind}/ru.tarvik.shtormal.metainfo.xml)
    shtormal_write_metainfo(${SOURCE_DIR}/packaging/ru.tarvik.shtormal.metainfo.xml.in ${file}
        "${VERSION}" "${homepage}" "Штормаль — команда разработчиков")
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic --explain ${file}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REPLACE "\n" ";" lines "${out}\n${err}")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^[WIPE]: ")
            continue()
        endif()
        if(tool_version VERSION_LESS 1.0 AND line MATCHES "^I: [^ ]+ unknown-tag developer$")
            continue()
        endif()
        list(APPEND failures "${kind}: ${line}")
    endforeach()
    if(NOT rc EQUAL 0)
        list(APPEND failures "${kind}: appstreamcli exited with ${rc}:\n${out}${err}")
    endif()

    file(READ ${file} text)
    foreach(needed "<project_license>GPL-3.0-or-later</project_license>"
                   "<metadata_license>CC0-1.0</metadata_license>"
                   "<content_rating type=\"oars-1.1\">" "<release version=\"${VERSION}\""
                   "<developer id=\"ru.tarvik\">")
        string(FIND "${text}" "${needed}" at)
        if(at LESS 0)
            list(APPEND failures "${kind}: no ${needed}")
        endif()
    endforeach()
    if(text MATCHES "example\\.(org|com|net)")
        list(APPEND failures "${kind}: a placeholder address")
    endif()
    string(FIND "${text}" "<screenshots>" screenshots)
    if(kind STREQUAL web AND (screenshots LESS 0 OR NOT text MATCHES "<image>https://shtormal.test/screenshots/drawn.png</image>"))
        list(APPEND failures "web: no screenshots below the page")
    endif()
    if(kind STREQUAL plain AND (screenshots GREATER_EQUAL 0 OR text MATCHES "<url "))
        list(APPEND failures "plain: a web page or screenshots where none was given")
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n" shown)
    message(FATAL_ERROR "${shown}")
endif()
message(STATUS "both AppStream files valid (appstreamcli ${tool_version})")
