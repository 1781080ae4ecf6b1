// Temporary: replaced by the map-file and saved-game work.
#include "UnitFileCommands.h"

TFileCommands::TFileCommands(TFormMain& main)
    : m_main(main)
{
}

void TFileCommands::SaveGameExecute() {}
void TFileCommands::OpenGameExecute() {}
void TFileCommands::SaveMapExecute() {}
void TFileCommands::OpenMapExecute() {}
