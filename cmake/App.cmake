# SPDX-License-Identifier: GPL-3.0-or-later
# The Qt program: one static library with every window and platform piece,
# linked by the program and by the window tests.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network Multimedia OpenGL Svg Test)

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

file(GLOB SHTORMAL_UI_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/forms/*.cpp
    ${PROJECT_SOURCE_DIR}/platform/*.cpp)
file(GLOB SHTORMAL_UI_HEADERS CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/forms/*.h
    ${PROJECT_SOURCE_DIR}/platform/*.h)
# The program plays its sounds through the sound module, loaded on the first
# sound, so Qt Multimedia is no part of the start.
list(APPEND SHTORMAL_UI_SOURCES ${PROJECT_SOURCE_DIR}/sound/UnitModuleSound.cpp)
list(APPEND SHTORMAL_UI_HEADERS ${PROJECT_SOURCE_DIR}/sound/UnitModuleSound.h
    ${PROJECT_SOURCE_DIR}/sound/UnitSoundOutput.h ${PROJECT_SOURCE_DIR}/sound/SoundModule.h)
file(GLOB SHTORMAL_QRC CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*.qrc)
# The victory scene and the network game's windows go into modules of their
# own (below): the program loads them on first use, not at start.
set(SHTORMAL_VICTORY_SOURCES
    ${PROJECT_SOURCE_DIR}/forms/GameOverView.cpp ${PROJECT_SOURCE_DIR}/forms/GameOverView.h
    ${PROJECT_SOURCE_DIR}/forms/UnitGlyphMesh.cpp ${PROJECT_SOURCE_DIR}/forms/UnitGlyphMesh.h)
set(SHTORMAL_NETPLAY_SOURCES
    ${PROJECT_SOURCE_DIR}/forms/UnitNetPlay.cpp ${PROJECT_SOURCE_DIR}/forms/UnitNetPlay.h
    ${PROJECT_SOURCE_DIR}/forms/UnitNetPage.cpp ${PROJECT_SOURCE_DIR}/forms/UnitNetPage.h)
set(SHTORMAL_MODULE_ENTRIES ${PROJECT_SOURCE_DIR}/forms/VictoryModule.cpp ${PROJECT_SOURCE_DIR}/net/NetModule.cpp)
list(REMOVE_ITEM SHTORMAL_UI_SOURCES ${SHTORMAL_VICTORY_SOURCES} ${SHTORMAL_NETPLAY_SOURCES} ${SHTORMAL_MODULE_ENTRIES})
list(REMOVE_ITEM SHTORMAL_UI_HEADERS ${SHTORMAL_VICTORY_SOURCES} ${SHTORMAL_NETPLAY_SOURCES})
list(APPEND SHTORMAL_UI_SOURCES ${PROJECT_SOURCE_DIR}/net/UnitModuleNet.cpp)
list(APPEND SHTORMAL_UI_HEADERS ${PROJECT_SOURCE_DIR}/net/UnitModuleNet.h ${PROJECT_SOURCE_DIR}/net/NetModule.h)

find_package(OpenGL REQUIRED)
find_library(GLU_LIBRARY GLU REQUIRED)

# The modules link the game core and the network code into shared objects.
set_target_properties(shtormal_game PROPERTIES POSITION_INDEPENDENT_CODE ON)

# The network module needs Qt Network only, so the headless peer links it alone.
file(GLOB SHTORMAL_NET_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/net/*.cpp ${PROJECT_SOURCE_DIR}/net/*.h)
list(REMOVE_ITEM SHTORMAL_NET_SOURCES ${PROJECT_SOURCE_DIR}/net/NetModule.cpp
    ${PROJECT_SOURCE_DIR}/net/UnitModuleNet.cpp ${PROJECT_SOURCE_DIR}/net/UnitModuleNet.h)
add_library(shtormal_net STATIC ${SHTORMAL_NET_SOURCES})
set_target_properties(shtormal_net PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(shtormal_net PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(shtormal_net PUBLIC shtormal_game Qt6::Core Qt6::Network)

# The sound with Qt Multimedia: a library the sound tests link, and the
# module the program loads from beside itself or its install's lib folder.
set(SHTORMAL_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/shtormal)
add_library(shtormal_sound STATIC
    ${PROJECT_SOURCE_DIR}/sound/UnitAudioDevice.cpp ${PROJECT_SOURCE_DIR}/sound/UnitAudioDevice.h
    ${PROJECT_SOURCE_DIR}/sound/UnitSoundThread.cpp ${PROJECT_SOURCE_DIR}/sound/UnitSoundThread.h)
set_target_properties(shtormal_sound PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(shtormal_sound PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(shtormal_sound PUBLIC Qt6::Core Qt6::Widgets Qt6::Multimedia)
target_compile_definitions(shtormal_sound PRIVATE
    SHTORMAL_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/resources"
    SHTORMAL_INSTALL_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/shtormal")
add_library(shtormal-sound MODULE ${PROJECT_SOURCE_DIR}/sound/SoundModule.cpp)
target_link_libraries(shtormal-sound PRIVATE shtormal_sound)
set_target_properties(shtormal-sound PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
install(TARGETS shtormal-sound LIBRARY DESTINATION ${SHTORMAL_MODULE_DIR})

add_library(shtormal_ui STATIC ${SHTORMAL_UI_SOURCES} ${SHTORMAL_UI_HEADERS})
target_include_directories(shtormal_ui PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(shtormal_ui PUBLIC shtormal_game Qt6::Core Qt6::Gui Qt6::Widgets)
# dlsym is part of the C library from glibc 2.34 on; older systems need libdl.
include(CheckCXXSymbolExists)
check_cxx_symbol_exists(dlsym dlfcn.h SHTORMAL_DLSYM_IN_LIBC)
if(NOT SHTORMAL_DLSYM_IN_LIBC)
    target_link_libraries(shtormal_ui PUBLIC ${CMAKE_DL_LIBS})
endif()

# The victory scene with Qt OpenGL and GLU (libshtormal-victory), and the
# network game with Qt Network (libshtormal-net): libraries the window tests
# link, and modules the program loads like the sound module. The modules'
# entries (forms/VictoryModule.cpp, net/NetModule.cpp) are compiled into each
# module and into the window tests.
add_library(shtormal_victory STATIC ${SHTORMAL_VICTORY_SOURCES})
set_target_properties(shtormal_victory PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(shtormal_victory PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(shtormal_victory PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::OpenGL OpenGL::GL ${GLU_LIBRARY})
add_library(shtormal-victory MODULE ${PROJECT_SOURCE_DIR}/forms/VictoryModule.cpp)
target_link_libraries(shtormal-victory PRIVATE shtormal_victory)

add_library(shtormal_netplay STATIC ${SHTORMAL_NETPLAY_SOURCES})
set_target_properties(shtormal_netplay PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(shtormal_netplay PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(shtormal_netplay PUBLIC shtormal_net Qt6::Widgets)
add_library(shtormal-net MODULE ${PROJECT_SOURCE_DIR}/net/NetModule.cpp ${PROJECT_SOURCE_DIR}/forms/UnitMessages.cpp)
target_link_libraries(shtormal-net PRIVATE shtormal_netplay)

foreach(module shtormal-victory shtormal-net)
    set_target_properties(${module} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE)
        target_link_options(${module} PRIVATE LINKER:--as-needed)
    endif()
    install(TARGETS ${module} LIBRARY DESTINATION ${SHTORMAL_MODULE_DIR})
endforeach()

# The interface texts: Russian is the source. translations/shtormal_en.ts
# holds the English of every text; shtormal_ru.ts only the Russian plural forms
# of texts that depend on a number. Both are built into .qm files kept in the
# program's resources under :/i18n. The target shtormal_ui_lupdate brings the
# English file up to date with the sources, shtormal_ui_lupdate_ru the Russian.
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)
set(SHTORMAL_TR_SOURCES ${SHTORMAL_UI_SOURCES} ${SHTORMAL_UI_HEADERS} ${SHTORMAL_NET_SOURCES}
    ${SHTORMAL_VICTORY_SOURCES} ${SHTORMAL_NETPLAY_SOURCES} ${PROJECT_SOURCE_DIR}/Shtormal.cpp)
set(SHTORMAL_TS_EN ${PROJECT_SOURCE_DIR}/translations/shtormal_en.ts)
set(SHTORMAL_TS_RU ${PROJECT_SOURCE_DIR}/translations/shtormal_ru.ts)
qt_add_lupdate(shtormal_ui TS_FILES ${SHTORMAL_TS_EN} SOURCES ${SHTORMAL_TR_SOURCES}
    OPTIONS -locations none -no-obsolete)
add_custom_target(shtormal_ui_lupdate_ru
    COMMAND Qt6::lupdate -I ${PROJECT_SOURCE_DIR} -locations none -no-obsolete -pluralonly
        ${SHTORMAL_TR_SOURCES} -ts ${SHTORMAL_TS_RU}
    VERBATIM)
qt_add_lrelease(shtormal_ui TS_FILES ${SHTORMAL_TS_EN} ${SHTORMAL_TS_RU}
    QM_FILES_OUTPUT_VARIABLE SHTORMAL_QM_FILES)
qt_add_resources(shtormal_ui shtormal_translations PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}
    FILES ${SHTORMAL_QM_FILES})
target_compile_definitions(shtormal_ui PUBLIC
    SHTORMAL_VERSION="${PROJECT_VERSION}"
    SHTORMAL_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/resources"
    SHTORMAL_INSTALL_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/shtormal"
    SHTORMAL_INSTALL_MODULE_DIR="${CMAKE_INSTALL_PREFIX}/${SHTORMAL_MODULE_DIR}"
    SHTORMAL_BUILD_MODULE_DIR="${CMAKE_BINARY_DIR}")

# Resources are compiled into the program itself; a static library would need
# Q_INIT_RESOURCE, so the .qrc files go with the executable and the tests.
add_executable(shtormal Shtormal.cpp ${SHTORMAL_QRC})
target_link_libraries(shtormal PRIVATE shtormal_ui)
add_dependencies(shtormal shtormal-sound shtormal-victory shtormal-net)
# Only the libraries the program calls are loaded at start.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE)
    target_link_options(shtormal PRIVATE LINKER:--as-needed)
endif()
set_target_properties(shtormal PROPERTIES WIN32_EXECUTABLE ON)

install(TARGETS shtormal RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/sounds/
    DESTINATION ${CMAKE_INSTALL_DATADIR}/shtormal/sounds FILES_MATCHING PATTERN "*.wav")
if(EXISTS ${PROJECT_SOURCE_DIR}/packaging/CMakeLists.txt)
    add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${CMAKE_BINARY_DIR}/packaging)
endif()

# shtormal-sim plays network games too (--net-host, --net-join) where Qt is built.
if(TARGET shtormal-sim)
    target_sources(shtormal-sim PRIVATE ${PROJECT_SOURCE_DIR}/tools/SimNet.cpp)
    target_link_libraries(shtormal-sim PRIVATE shtormal_net)
    target_compile_definitions(shtormal-sim PRIVATE SHTORMAL_SIM_NET)
endif()
