#pragma once

class TFormMain;

// The main window's file commands: the saved game and the map files. The
// window's actions SaveGame, OpenGame, SaveMap and OpenMap call these.
class TFileCommands
{
public:
    explicit TFileCommands(TFormMain& main);

    void SaveGameExecute();
    void OpenGameExecute();
    void SaveMapExecute();
    void OpenMapExecute();

private:
    TFormMain& m_main;
};
