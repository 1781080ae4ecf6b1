// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QObject;
class QWidget;
class TGame;
class TNetPage;
class TNetPlay;
struct TGameReport;

// The network module (libshtormal-net): the network game with Qt Network
// (TNetPlay, the options' network page TNetPage and the session, discovery
// and announcement under them), built apart from the program so that none of
// it is loaded for a game against the Pirate. The program holds its objects
// by pointer and reaches them through this table only.
#define SHTORMAL_NET_MODULE "shtormal-net"
#define SHTORMAL_NET_ENTRY "ShtormalNetModule"

// What the main window hears from a network game; any of them may be empty.
struct TNetPlayHandlers
{
    std::function<void(const TGameReport&)> BoardsReady; // TNetPlay::boardsReady
    std::function<void(const TGameReport&)> Report;      // TNetPlay::report
    std::function<void(const QString&)> StatusChanged;   // TNetPlay::statusChanged
    std::function<void(const QString&)> Finished;        // TNetPlay::finished
    std::function<bool(const QString&)> RulesQuestion;   // TNetPlay::SetRulesQuestion
};

class TNetModule
{
public:
    // A network game for `game`, a child of `parent`, which also receives the handlers' calls.
    virtual TNetPlay* CreateNetPlay(TGame& game, QObject* parent, const TNetPlayHandlers& handlers) const = 0;
    virtual void Leave(TNetPlay& play) const = 0;
    // Leaves the game, the other side told, with nothing more said to `listener`.
    virtual void Abandon(TNetPlay& play, QObject* listener) const = 0;
    virtual QString PeerName(const TNetPlay& play) const = 0;
    virtual bool MyTurn(const TNetPlay& play) const = 0;

    // The network page's controls in `panel`, a child of `parent`; `started`
    // runs once a game is hosted or joined from it.
    virtual TNetPage* CreateNetPage(QWidget* panel, QLineEdit* host, TNetPlay* play, QObject* parent,
                                    const std::function<void()>& started) const = 0;
    virtual void SetLooking(TNetPage& page, bool looking) const = 0;

protected:
    ~TNetModule() = default; // the module keeps its one table for the whole run
};

using TNetModuleEntry = const TNetModule* (*)();
