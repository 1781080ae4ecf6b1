// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <cstdint>
#include <memory>

#include "game/UnitClass.h"
#include "game/UnitCoach.h"

class QPainter;
class QThread;
class TPaintBox;

// TCoachView: the coach ("Подсказка") over the Pirate's grid: while shown,
// each unknown cell is shaded by the chance that it holds a ship, from what
// the player has seen only, and the likeliest cell is framed. The chances
// are worked out again whenever the window says the board changed: at once
// on small boards, on a thread of their own on large ones, so a click never
// waits (the shading of the board before stays until they come).
class TCoachView : public QObject
{
    Q_OBJECT

public:
    explicit TCoachView(const TPirat& pirateBoard, QObject* parent = nullptr);
    ~TCoachView() override; // waits for chances being worked out

    void SetShown(bool shown);
    bool Shown() const { return m_shown; }
    void Refresh(); // the Pirate's board changed
    bool Working() const { return m_thread != nullptr; }

    // The shading and the frame over grid's cells.
    void Paint(QPainter& painter, const TPaintBox& grid) const;
    // The chance of a cell in whole percents; below 0 when none is shown there.
    int Percent(int column, int row) const;
    const TCoachChances& Chances() const { return m_chances; }

signals:
    void Changed(); // new chances to paint

private:
    void Start();
    void OnFinished(); // the thread is done: take its chances

    const TPirat& m_board;
    bool m_shown = false;
    bool m_again = false; // the board changed while the thread worked
    TCoachChances m_chances;
    QThread* m_thread = nullptr;
    std::shared_ptr<TCoachChances> m_result; // written by the thread
};
