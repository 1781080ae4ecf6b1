// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSurfaceFormat>

#include <functional>

#include "GameOver.h"

class QString;
class QWindow;
class TGameOverView;

// The victory module (libshtormal-victory): the turning 3-D scene of the
// victory window with Qt OpenGL and GLU, built apart from the program so that
// neither is loaded before the player's first win.
#define SHTORMAL_VICTORY_MODULE "shtormal-victory"
#define SHTORMAL_VICTORY_FACTORY "ShtormalCreateVictoryScene"

// The scene the factory made: one object, seen as the window to embed and as
// the scene. The caller owns it (the container it is put into does).
struct TVictoryScene
{
    QWindow* Window = nullptr;
    TGameOverView* View = nullptr;
};

// Makes the scene showing `text`, turned by `clock` (empty: the time since the
// scene came up); `closeRequested` runs when a key or a button reaches the scene itself.
using TCreateVictoryScene = void (*)(const QString& text, const TGameOverClock& clock,
                                     const std::function<void()>& closeRequested, TVictoryScene* scene);

// VictorySurfaceFormat: a compatibility-profile context, so that the fixed
// pipeline (lights, materials, display lists) is there.
inline QSurfaceFormat VictorySurfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8); // with it the window gets the 24-bit depth buffer the scene was tuned on
    return format;
}
