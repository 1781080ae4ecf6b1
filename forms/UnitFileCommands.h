// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <span>
#include <vector>

#include "UnitFileNamePrompt.h"
#include "game/UnitFileError.h"

class QWidget;
class TGame;
struct TShellPaths;

// The main window's file commands: the saved game and the map files. The
// window's actions SaveGame, OpenGame, SaveMap and OpenMap call these. They
// work on the game and say when its boards changed; a file is written whole
// or not at all, and a file that is refused leaves the game on screen and
// the file on disk as they were.
class TFileCommands : public QObject
{
    Q_OBJECT

public:
    // `window` parents the boxes and dialogs while it is shown; `paths`
    // gives the saved game's place and is read at each command; `prompt`
    // asks for file names.
    TFileCommands(TGame& game, QWidget& window, const TShellPaths& paths, TFileNamePrompt& prompt);

    void SaveGameExecute();
    void OpenGameExecute();
    void SaveMapExecute();
    void OpenMapExecute();

    // SaveDialog1CanClose: false when `fileName` exists and the player does
    // not want it replaced, so the save dialog is shown again.
    bool SaveDialog1CanClose(const QString& fileName);

    // The name a map is written under: the chosen name with its extension
    // (from the last dot of the file name on) replaced by ".dvm".
    static QString MapFileName(const QString& chosen);

    // The words that tell the player what is wrong with a file.
    static QString FaultText(TFileError error);

signals:
    void BoardsChanged(); // a game or a map was taken over: lay out and redraw
    void GameSaved();     // the game was saved: the program ends

private:
    QString MapFolder() const; // where the map dialogs start
    QString AskMapNameToSave();

    TGame& m_game;
    QWidget& m_window;
    const TShellPaths& m_paths;
    TFileNamePrompt& m_prompt;
    QString m_mapFolder; // the folder of the last map saved or opened
};
