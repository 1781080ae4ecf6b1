// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QObject;
class QWidget;
class TGame;
struct TGameReport;

// The network game as the windows see it. The network module
// (libshtormal-net: the network game with Qt Network, its session, discovery
// and announcement) implements it, built apart from the program so that none
// of it is loaded for a game against the Pirate; the windows hold what it
// makes by these interfaces only and include nothing of it.
#define SHTORMAL_NET_MODULE "shtormal-net"
#define SHTORMAL_NET_ENTRY "ShtormalCreateNetPlay"

// What the main window hears from a network game; any of them may be empty.
struct TNetPlayHandlers
{
    std::function<void(const TGameReport&)> BoardsReady; // a new game laid out on both boards
    std::function<void(const TGameReport&)> Report;      // a step of the game outside the game's listener
    std::function<void(const QString&)> StatusChanged;   // whose turn, the opponent, the connection, the time left
    std::function<void(const QString&)> Finished;        // the game ended otherwise than by a sunk fleet
    std::function<bool(const QString&)> RulesQuestion;   // whether to play the host's rules
    std::function<void(QWidget* over, const QString&)> Notice; // the network page's notices, over its window
};

// The options window's network page: the player's name, the games heard,
// the buttons that host or join.
class INetPage
{
public:
    virtual ~INetPage() = default;
    virtual void SetLooking(bool looking) = 0; // listens for announced games while true
    virtual bool Looking() const = 0;
    virtual QString PlayerName() const = 0; // as typed, for the settings
    virtual void SetPlayerName(const QString& name) = 0;
};

// The network page's choices, kept by the network game from one visit of
// the options window to the next for the run of the program.
struct TNetChoice
{
    bool LocalServer = true;                    // "Я сам сервер": this machine serves the game
    QString Host = QStringLiteral("localhost"); // "Удаленный сервер": the host joined otherwise
};

// The main window's network game, idle until hosted or joined from its page.
class INetPlay
{
public:
    virtual ~INetPlay() = default;
    // Whether the game on the boards is this network game's, from the moment
    // it is laid out until it is left; the Pirate's game otherwise.
    virtual bool Playing() const = 0;
    virtual TNetChoice Choice() const = 0;
    virtual void SetChoice(const TNetChoice& choice) = 0;
    virtual void Leave() = 0;   // ends a game being set up or played, the other side told
    virtual void Abandon() = 0; // leaves as Leave does, with nothing more said to the handlers
    virtual QString PeerName() const = 0;
    // The network page in `panel`, its children owned by `parent`; `host` is
    // the page's address field; `started` runs once a game is hosted or joined from it.
    virtual INetPage* CreatePage(QWidget* panel, QLineEdit* host, QObject* parent, std::function<void()> started) = 0;
};

// The module's one entry: the network game for `game`, a child of `parent`.
using TNetPlayFactory = INetPlay* (*)(TGame& game, QObject* parent, const TNetPlayHandlers& handlers);
