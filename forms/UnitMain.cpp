// Temporary: replaced by the main-window work.
#include "UnitMain.h"

#include <QAction>

#include "game/UnitRandom.h"
#include "platform/SettingsStore.h"

struct TFormMain::Private
{
};

TFormMain::TFormMain(TRandom& random, SettingsStore& store, QWidget* parent)
    : QMainWindow(parent)
    , m_random(random)
    , m_store(store)
    , m_pirateBoard(random)
    , m_playerBoard(random)
{
}

TFormMain::~TFormMain() = default;

QAction* TFormMain::Action(const QString& name) const
{
    return findChild<QAction*>(name);
}

QWidget* TFormMain::PaintBox1() const { return nullptr; }
QWidget* TFormMain::PaintBox2() const { return nullptr; }
QString TFormMain::StatusText(int) const { return {}; }
void TFormMain::SetStatusText(int, const QString&) {}
