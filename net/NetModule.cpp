// SPDX-License-Identifier: GPL-3.0-or-later
// The network module's entry: the main window's network game.
#include <QtGlobal>

#include "UnitNetPlay.h"
#include "platform/NetGame.h"

extern "C" Q_DECL_EXPORT INetPlay* ShtormalCreateNetPlay(TGame& game, QObject* parent, const TNetPlayHandlers& handlers)
{
    return new TNetPlay(game, parent, handlers);
}
