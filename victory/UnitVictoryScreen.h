// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// TVictoryScreen: what the main window shows when the player has won; it
// returns once the screen has closed.
class TVictoryScreen
{
public:
    virtual ~TVictoryScreen() = default;
    virtual void ShowVictory(QWidget* parent) = 0;
};
