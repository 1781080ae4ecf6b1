// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include <functional>

// The animated-caption effect: a frameless outline rectangle that moves and
// shrinks (or grows) from one screen rectangle to another in a fraction of a
// second, and then goes away. It never blocks: the call returns at once, and
// `done` (if any) runs when the outline has arrived.
namespace CaptionAnimation {

constexpr int kDurationMs = 220;

void Play(const QRect& from, const QRect& to, std::function<void()> done = {});

} // namespace CaptionAnimation
