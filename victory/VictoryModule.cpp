// SPDX-License-Identifier: GPL-3.0-or-later
#include "VictoryModule.h"

#include <QtGlobal>

#include "GameOverView.h"

extern "C" Q_DECL_EXPORT void ShtormalCreateVictoryScene(const QString& text, const TGameOverClock& clock,
                                                         const std::function<void()>& closeRequested,
                                                         TVictoryScene* scene)
{
    auto* view = new TGameOverView(text, {.Clock = clock});
    if (closeRequested)
        QObject::connect(view, &TGameOverView::CloseRequested, view, closeRequested);
    scene->Window = view;
    scene->View = view;
}
