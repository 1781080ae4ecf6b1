// Temporary entry point: replaced by the main-window work.
#include <QApplication>

#include "forms/UnitMain.h"
#include "game/UnitRandom.h"
#include "platform/SettingsStore.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TRandom random;
    SettingsStore store;
    TFormMain main(random, store);
    main.show();
    return app.exec();
}
