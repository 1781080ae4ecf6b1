// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QKeyEvent;
class QPoint;
class QRect;
class QSize;
class TSingleInstance;
class QMouseEvent;
class QWidget;

// Small window behaviours shared by the program's borderless windows.
namespace WindowBehaviour {

// Moves the window with the mouse from a press on any free point of it: the
// window manager's move where there is one, else by following the pointer.
// Call from a mousePressEvent (or an event filter) with the press event.
void StartDrag(QWidget* window, QMouseEvent* press);

// Cuts the window's outline to a rounded rectangle whose corners are
// ellipses of cornerWidth x cornerHeight pixels.
void SetRoundedShape(QWidget* window, int cornerWidth, int cornerHeight);

// Closes the window when another window of this program takes the focus from
// it; a switch to another program leaves it open.
void CloseWhenAppWindowActivates(QWidget* window);

// Makes every press on `child` (a label, a group box, a page...) drag `window`.
void DragBy(QWidget* window, QWidget* child);

// Centres `window` on the visible window of `owner`, else on its screen (the
// primary screen without an owner).
void CentreOnOwner(QWidget* window, QWidget* owner);

// Where a window of `size` goes beside `owner` (frames, in screen
// coordinates): to its right, else its left, below or above it, the first
// place wholly inside `area`; where none is, the nearest place inside `area`
// that leaves `keepClear` uncovered, and at worst a place inside `area`.
QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& area, const QRect& keepClear);

// For a dialog whose Enter must not press a button behind the player's back:
// true (and the event accepted) for Enter and Return. Escape still closes it.
bool SwallowEnterKey(QKeyEvent* event);

// Brings `window` to the front whenever a later start of the program asks
// the running copy to come forward; a window hidden to the tray stays hidden.
void ComeForwardOnLaterStart(TSingleInstance& instance, QWidget* window);

} // namespace WindowBehaviour
