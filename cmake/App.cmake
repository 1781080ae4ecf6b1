# SPDX-License-Identifier: GPL-3.0-or-later
# The Qt program: one static library with every window and platform piece,
# linked by the program and by the window tests.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network Multimedia OpenGL Svg Test)

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

# Each target below lists its own sources, folder by folder. A new file is
# added to its target's list here; the configure step fails on a source file
# of these folders that no list names, so none is left out unbuilt.
shtormal_sources(SHTORMAL_UI_SOURCES forms
    About.cpp About.h FontFamilies.cpp FontFamilies.h ReadyIcon.cpp ReadyIcon.h
    UnitActionTable.cpp UnitActionTable.h UnitActions.h UnitBoardLook.cpp UnitBoardLook.h
    UnitBoardOptions.cpp UnitBoardOptions.h
    UnitBoardLayout.cpp UnitBoardLayout.h UnitBoardView.cpp UnitBoardView.h UnitCellFrame.cpp UnitCellFrame.h
    UnitCellImages.cpp UnitCellImages.h UnitCellNames.cpp UnitCellNames.h UnitCellPainter.h
    UnitCoachLink.cpp UnitCoachLink.h UnitCoachView.cpp UnitCoachView.h
    UnitEditor.cpp UnitEditor.h UnitEditorLink.cpp UnitEditorLink.h
    UnitFileCommands.cpp UnitFileCommands.h UnitFileNamePrompt.cpp UnitFileNamePrompt.h
    UnitFleetScoreRun.cpp UnitFleetScoreRun.h UnitGameEnd.cpp UnitGameEnd.h UnitGridAccessible.cpp UnitGridAccessible.h
    UnitGridLabels.cpp UnitGridLabels.h UnitHowToPlay.cpp UnitHowToPlay.h UnitLink.cpp UnitLink.h UnitNetGameLink.cpp UnitNetGameLink.h
    UnitLayoutLearning.cpp UnitLayoutLearning.h
    UnitMain.cpp UnitMain.h UnitMainMenus.cpp UnitMainMenus.h UnitMainServices.h UnitProgramServices.cpp UnitProgramServices.h UnitOptionsGame.cpp UnitOptionsGame.h UnitPaceClock.h UnitPacedTurn.cpp UnitPacedTurn.h UnitPaintBox.cpp UnitPaintBox.h
    UnitResultPanel.cpp UnitResultPanel.h
    UnitScore.cpp UnitScore.h UnitScreenReader.h UnitSeaImages.cpp UnitSeaImages.h UnitSmallDialog.cpp UnitSmallDialog.h
    UnitStatistics.cpp UnitStatistics.h
    UnitStatusPanels.cpp UnitStatusPanels.h UnitTray.cpp UnitTray.h UnitTurnPresenter.cpp UnitTurnPresenter.h
    UnitWindowFit.cpp UnitWindowFit.h)
shtormal_sources(SHTORMAL_PLATFORM_SOURCES platform
    AppIdentity.cpp AppIdentity.h BoardOptions.cpp BoardOptions.h CaptionAnimation.cpp CaptionAnimation.h
    CommandLine.cpp CommandLine.h DisplayCheck.cpp DisplayCheck.h
    FontWarmUp.cpp FontWarmUp.h GameRecords.cpp GameRecords.h GraphicsDrivers.cpp GraphicsDrivers.h HallOfFame.cpp HallOfFame.h
    Language.cpp Language.h LayoutMemory.cpp LayoutMemory.h
    MemoryStatus.cpp MemoryStatus.h ModuleCheck.cpp ModuleCheck.h ModuleLibrary.cpp ModuleLibrary.h Preferences.h
    PlayStatistics.cpp PlayStatistics.h ReducedMotion.cpp ReducedMotion.h
    SafeFile.cpp SafeFile.h SettingsFile.cpp SettingsFile.h SettingsLock.cpp SettingsLock.h
    SettingsStore.cpp SettingsStore.h
    ShellFolders.cpp ShellFolders.h SingleInstance.cpp SingleInstance.h WindowBehaviour.cpp WindowBehaviour.h)
# The title, the message boxes and the dialogs' look, a library of their own.
shtormal_sources(SHTORMAL_MESSAGES_SOURCES messages UnitDialogLook.cpp UnitDialogLook.h UnitMessages.cpp UnitMessages.h)
# What loads the modules on first use, and the seams the main window plays through.
shtormal_sources(SHTORMAL_LOADER_SOURCES sound UnitModuleSound.cpp UnitModuleSound.h UnitSoundOutput.h SoundModule.h)
shtormal_sources(SHTORMAL_LOADER_SOURCES platform NetModuleLoader.cpp NetModuleLoader.h NetGame.h)
shtormal_sources(SHTORMAL_LOADER_SOURCES victory GameOver.cpp GameOver.h UnitVictoryScreen.h VictoryModule.h)
list(APPEND SHTORMAL_UI_SOURCES ${SHTORMAL_PLATFORM_SOURCES} ${SHTORMAL_LOADER_SOURCES})
file(GLOB SHTORMAL_QRC CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*.qrc)

# The victory scene and the network game's windows go into modules of their
# own (below): the program loads them on first use, not at start.
shtormal_sources(SHTORMAL_VICTORY_SOURCES victory GameOverView.cpp GameOverView.h UnitGlyphMesh.cpp UnitGlyphMesh.h)
shtormal_sources(SHTORMAL_NETPLAY_SOURCES net UnitNetPlay.cpp UnitNetPlay.h UnitNetPage.cpp UnitNetPage.h)
# The modules' entries. The victory module's is compiled into the window tests
# too; theirs make the network game with the test's options instead.
shtormal_sources(SHTORMAL_MODULE_ENTRIES victory VictoryModule.cpp)
shtormal_sources(SHTORMAL_NET_MODULE_ENTRY net NetModule.cpp)
# The network session, discovery and opponent: Qt Network only, so the headless peer links it alone.
shtormal_sources(SHTORMAL_NET_SOURCES net
    LineHangUp.cpp LineHangUp.h UnitNetDiscovery.cpp UnitNetDiscovery.h UnitNetOpponent.cpp UnitNetOpponent.h
    UnitNetPirate.cpp UnitNetPirate.h UnitNetServer.cpp UnitNetServer.h UnitNetSession.cpp UnitNetSession.h)
# The sound with Qt Multimedia, and its module's entry.
shtormal_sources(SHTORMAL_SOUND_SOURCES sound
    UnitAudioDevice.cpp UnitAudioDevice.h UnitSoundThread.cpp UnitSoundThread.h)
shtormal_sources(SHTORMAL_SOUND_MODULE_ENTRY sound SoundModule.cpp)
shtormal_require_listed(forms messages platform net sound victory)

find_package(OpenGL REQUIRED)
find_library(GLU_LIBRARY GLU REQUIRED)

# The modules link the game core and the network code into shared objects.
set_target_properties(shtormal_game PROPERTIES POSITION_INDEPENDENT_CODE ON)

add_library(shtormal_net STATIC ${SHTORMAL_NET_SOURCES})
set_target_properties(shtormal_net PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(shtormal_net PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(shtormal_net PUBLIC shtormal_game Qt6::Core Qt6::Network)

# Where an install puts the modules and the sounds, below the prefix. The
# program finds them relative to its own folder, so the relative paths from
# the program's folder are worked out here; no absolute path of the install,
# the build or the sources goes into the program.
set(SHTORMAL_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/shtormal CACHE STRING
    "Folder of the program's modules, below the install prefix")
set(SHTORMAL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/shtormal CACHE STRING
    "Folder of the program's sounds, below the install prefix")
foreach(dir SHTORMAL_MODULE_DIR SHTORMAL_DATA_DIR)
    cmake_path(ABSOLUTE_PATH ${dir} BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} NORMALIZE OUTPUT_VARIABLE full)
    file(RELATIVE_PATH relative ${CMAKE_INSTALL_FULL_BINDIR} ${full})
    if(relative STREQUAL "")
        set(relative .)
    endif()
    set(${dir}_FROM_PROGRAM ${relative})
endforeach()
message(STATUS "Modules ${SHTORMAL_MODULE_DIR_FROM_PROGRAM}, sounds ${SHTORMAL_DATA_DIR_FROM_PROGRAM} from the program's folder")

# The sound with Qt Multimedia: a library the sound tests link, and the
# module the program loads from its install's module folder or beside itself.
add_library(shtormal_sound STATIC ${SHTORMAL_SOUND_SOURCES})
set_target_properties(shtormal_sound PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(shtormal_sound PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(shtormal_sound PUBLIC Qt6::Core Qt6::Widgets Qt6::Multimedia)
target_compile_definitions(shtormal_sound PRIVATE
    SHTORMAL_DATA_DIR_FROM_PROGRAM="${SHTORMAL_DATA_DIR_FROM_PROGRAM}")
add_library(shtormal-sound MODULE ${SHTORMAL_SOUND_MODULE_ENTRY})
target_link_libraries(shtormal-sound PRIVATE shtormal_sound)
set_target_properties(shtormal-sound PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
install(TARGETS shtormal-sound LIBRARY DESTINATION ${SHTORMAL_MODULE_DIR})

add_library(shtormal_messages STATIC ${SHTORMAL_MESSAGES_SOURCES})
set_target_properties(shtormal_messages PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(shtormal_messages PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(shtormal_messages PUBLIC Qt6::Core Qt6::Widgets)

add_library(shtormal_ui STATIC ${SHTORMAL_UI_SOURCES})
target_include_directories(shtormal_ui PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(shtormal_ui PUBLIC shtormal_game shtormal_messages Qt6::Core Qt6::Gui Qt6::Widgets)
# dlsym is part of the C library from glibc 2.34 on; older systems need libdl.
include(CheckCXXSymbolExists)
check_cxx_symbol_exists(dlsym dlfcn.h SHTORMAL_DLSYM_IN_LIBC)
if(NOT SHTORMAL_DLSYM_IN_LIBC)
    target_link_libraries(shtormal_ui PUBLIC ${CMAKE_DL_LIBS})
endif()

# The victory scene with Qt OpenGL and GLU (libshtormal-victory), and the
# network game with Qt Network (libshtormal-net): libraries the window tests
# link, and modules the program loads like the sound module.
add_library(shtormal_victory STATIC ${SHTORMAL_VICTORY_SOURCES})
set_target_properties(shtormal_victory PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(shtormal_victory PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(shtormal_victory PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::OpenGL OpenGL::GL ${GLU_LIBRARY})
add_library(shtormal-victory MODULE ${PROJECT_SOURCE_DIR}/victory/VictoryModule.cpp)
target_link_libraries(shtormal-victory PRIVATE shtormal_victory)

add_library(shtormal_netplay STATIC ${SHTORMAL_NETPLAY_SOURCES})
set_target_properties(shtormal_netplay PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(shtormal_netplay PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(shtormal_netplay PUBLIC shtormal_net Qt6::Widgets)
add_library(shtormal-net MODULE ${SHTORMAL_NET_MODULE_ENTRY})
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
set(SHTORMAL_TR_SOURCES ${SHTORMAL_UI_SOURCES} ${SHTORMAL_MESSAGES_SOURCES} ${SHTORMAL_NET_SOURCES}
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
    SHTORMAL_MODULE_DIR_FROM_PROGRAM="${SHTORMAL_MODULE_DIR_FROM_PROGRAM}")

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
    DESTINATION ${SHTORMAL_DATA_DIR}/sounds FILES_MATCHING PATTERN "*.wav")
# In the build tree the sounds lie beside the program, as the modules do.
file(GLOB SHTORMAL_SOUND_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/sounds/*.wav)
set(SHTORMAL_BUILT_SOUNDS)
foreach(sound ${SHTORMAL_SOUND_FILES})
    get_filename_component(name ${sound} NAME)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sounds/${name}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${sound} ${CMAKE_BINARY_DIR}/sounds/${name}
        DEPENDS ${sound} VERBATIM)
    list(APPEND SHTORMAL_BUILT_SOUNDS ${CMAKE_BINARY_DIR}/sounds/${name})
endforeach()
add_custom_target(shtormal_sounds ALL DEPENDS ${SHTORMAL_BUILT_SOUNDS})
add_dependencies(shtormal shtormal_sounds)
if(EXISTS ${PROJECT_SOURCE_DIR}/packaging/CMakeLists.txt)
    add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${CMAKE_BINARY_DIR}/packaging)
endif()

# shtormal-sim plays network games too (--net-host, --net-join) where Qt is built.
if(TARGET shtormal-sim)
    target_sources(shtormal-sim PRIVATE ${PROJECT_SOURCE_DIR}/tools/SimNet.cpp ${PROJECT_SOURCE_DIR}/tools/CheatPeer.h)
    target_link_libraries(shtormal-sim PRIVATE shtormal_net)
    target_compile_definitions(shtormal-sim PRIVATE SHTORMAL_SIM_NET)
endif()
