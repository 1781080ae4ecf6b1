#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <span>
#include <vector>

#include "game/UnitFileError.h"

class QWidget;
class TFormMain;

// What the file dialog is asked for.
struct TFileDialogRequest
{
    QString Title;   // "Сохранение карты" or "Открытие карты"
    QString Filter;  // "Карты (*.dvm)"
    bool Save = false;
    QString Folder;   // where the dialog starts
    QString Selected; // the name to offer again when the dialog is reopened
};

// Shows a file dialog and returns the chosen path, empty when cancelled.
using TFileNameAsker = std::function<QString(QWidget* parent, const TFileDialogRequest& request)>;

// The main window's file commands: the saved game and the map files. The
// window's actions SaveGame, OpenGame, SaveMap and OpenMap call these. A file
// is written whole or not at all, and a file that is refused leaves the game
// on screen and the file on disk as they were.
class TFileCommands
{
    Q_DECLARE_TR_FUNCTIONS(TFileCommands)

public:
    explicit TFileCommands(TFormMain& main);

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

    // Replaces the file dialogs for the whole program (tests); an empty
    // function brings back the real QFileDialog.
    static void SetFileNameAsker(TFileNameAsker asker);

    // The words that tell the player what is wrong with a file.
    static QString FaultText(TFileError error);

private:
    QWidget* DialogParent() const;
    QString MapFolder() const; // where the map dialogs start
    QString AskFileName(const TFileDialogRequest& request) const;
    QString AskMapNameToSave();

    TFormMain& m_main;
    QString m_mapFolder; // the folder of the last map saved or opened
};
