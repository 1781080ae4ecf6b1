# SPDX-License-Identifier: GPL-3.0-or-later
# shtormal_write_metainfo(IN OUT VERSION HOMEPAGE CREDIT): the AppStream file
# from its template. The web page and the screenshots hosted below it are
# written only where a page is given; the developer is the credit line (the
# program's own line in both languages, one given at build time as given).
# Included by the build, and by the test that validates both kinds of file.
function(shtormal_write_metainfo in out PROJECT_VERSION homepage credit)
    set(own_credit "Штормаль — команда разработчиков")
    if(credit STREQUAL own_credit)
        set(SHTORMAL_METAINFO_DEVELOPER
            "    <name>The Shtormal developers</name>\n    <name xml:lang=\"ru\">${own_credit}</name>")
        set(SHTORMAL_METAINFO_DEVELOPER_NAME
            "  <developer_name>The Shtormal developers</developer_name>\n  <developer_name xml:lang=\"ru\">${own_credit}</developer_name>")
    else()
        string(REPLACE "&" "&amp;" credit "${credit}")
        string(REPLACE "<" "&lt;" credit "${credit}")
        set(SHTORMAL_METAINFO_DEVELOPER "    <name>${credit}</name>")
        set(SHTORMAL_METAINFO_DEVELOPER_NAME "  <developer_name>${credit}</developer_name>")
    endif()

    set(SHTORMAL_METAINFO_WEB "")
    if(NOT homepage STREQUAL "")
        if(NOT homepage MATCHES "^https?://[^ <>&\"]+$")
            message(FATAL_ERROR "The homepage must be an http or https address, not \"${homepage}\"")
        endif()
        string(REGEX REPLACE "/+$" "" page "${homepage}")
        string(CONCAT SHTORMAL_METAINFO_WEB
            "  <url type=\"homepage\">${homepage}</url>\n"
            "  <screenshots>\n"
            "    <screenshot type=\"default\">\n"
            "      <caption>The battle against the Pirate on boards drawn by the game</caption>\n"
            "      <caption xml:lang=\"ru\">Бой с Пиратом на полях, нарисованных игрой</caption>\n"
            "      <image>${page}/screenshots/drawn.png</image>\n"
            "    </screenshot>\n"
            "    <screenshot>\n"
            "      <caption>The battle against the Pirate with the game's cell pictures</caption>\n"
            "      <caption xml:lang=\"ru\">Бой с Пиратом с картинками клеток</caption>\n"
            "      <image>${page}/screenshots/pictures.png</image>\n"
            "    </screenshot>\n"
            "  </screenshots>\n")
    endif()
    configure_file(${in} ${out} @ONLY)
endfunction()
