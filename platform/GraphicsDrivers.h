// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// KeepGraphicsDriversLoaded: keeps the OpenGL drivers loaded now (Mesa's
// software rasteriser under X) mapped until the process ends. The toolkit
// unloads them when the display closes, and whatever a driver still holds
// then looks leaked to a leak checker at exit (the victory window's context
// leaves three small blocks in the driver). Called once the message loop has
// ended; nothing of the program uses the drivers after that.
void KeepGraphicsDriversLoaded();
