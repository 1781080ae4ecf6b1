// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

#include <array>

#include "UnitActions.h"

class QAction;
class QWidget;

// TActionTable: the main window's named actions, one QAction for each
// TActionId, with the object name of kActionNames, its caption and hint in
// the language of the moment, its icon and its key. Those with a key are
// added to the window, so the key works wherever the window has the focus.
// What an action does is connected by the window.
class TActionTable
{
    Q_DECLARE_TR_FUNCTIONS(TActionTable)

public:
    explicit TActionTable(QWidget& window);

    QAction* operator[](TActionId id) const { return m_actions[static_cast<std::size_t>(id)]; }
    void Retranslate();

private:
    std::array<QAction*, kActionCount> m_actions{};
};
