// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// SetAppIdentity: the application's names, set once before the application
// object is made (main sets the icon, from the ready-made pictures). The
// organisation "Tarvik" and the name "shtormal" place the settings and the
// data folder; the desktop file name ties the windows to the menu entry.
//
// No display name is set: the window system would append it to every
// window's caption ("Редактор — Штормаль"), cutting short the narrow boxes'
// titles. Each window carries the program's own caption instead.
void SetAppIdentity();
