// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the desktop asks programs for less motion: GTK's
// "gtk-enable-animations" switched off in its settings.ini, or KDE's
// animation speed set to instant. Read anew at each call (a few small files).
namespace ReducedMotion {
bool SystemAsks();
} // namespace ReducedMotion
