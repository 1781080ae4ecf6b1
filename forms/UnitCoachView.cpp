// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitCoachView.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QThread>

#include <algorithm>

#include "UnitPaintBox.h"

namespace {

// A shade that shows on the sea, the misses and every look's own colours:
// from a faint yellow on the least likely unknown cells to a deep red on the
// likeliest, inside the cell so its grid lines stay; the likeliest framed
// in black and yellow.
const QColor kLeast(255, 235, 0, 60);
const QColor kMost(215, 0, 0, 215);
const QColor kFrameOuter(0, 0, 0);
const QColor kFrameInner(255, 230, 0);

QColor Shade(double share)
{
    const auto mix = [share](int a, int b) { return a + static_cast<int>(share * (b - a)); };
    return QColor(mix(kLeast.red(), kMost.red()), mix(kLeast.green(), kMost.green()), mix(kLeast.blue(), kMost.blue()),
                  mix(kLeast.alpha(), kMost.alpha()));
}

} // namespace

TCoachView::TCoachView(const TPirat& pirateBoard, QObject* parent)
    : QObject(parent)
    , m_board(pirateBoard)
{
}

TCoachView::~TCoachView()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void TCoachView::SetShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (m_shown)
        Refresh();
    else
        m_chances = {};
    emit Changed();
}

void TCoachView::Refresh()
{
    if (!m_shown)
        return;
    if (m_board.SizeX * m_board.SizeY < kCoachBackgroundCells) {
        m_chances = CoachChances(m_board);
        emit Changed();
        return;
    }
    if (m_thread) {
        m_again = true;
        return;
    }
    Start();
}

// The thread works on a copy of the board, so the game goes on meanwhile.
void TCoachView::Start()
{
    m_again = false;
    auto result = std::make_shared<TCoachChances>();
    m_result = result;
    TPirat board = m_board;
    m_thread = QThread::create([result, board]() { *result = CoachChances(board); });
    connect(m_thread, &QThread::finished, this, &TCoachView::OnFinished, Qt::QueuedConnection);
    m_thread->start(QThread::LowPriority);
}

void TCoachView::OnFinished()
{
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    if (m_shown)
        m_chances = *m_result; // a newer board's cells known meanwhile are left unshaded
    if (m_shown && m_again)
        Start();
    emit Changed();
}

int TCoachView::Percent(int column, int row) const
{
    if (!m_shown || m_chances.sizeX != m_board.SizeX || m_chances.sizeY != m_board.SizeY)
        return -1;
    if (!m_chances.Unknown(column, row) || m_board.ShotMap.at(column, row) != CellCode::Water)
        return -1;
    return ChancePercent(m_chances.At(column, row));
}

void TCoachView::Paint(QPainter& painter, const TPaintBox& grid) const
{
    if (!m_shown || m_chances.sizeX != m_board.SizeX || m_chances.sizeY != m_board.SizeY)
        return;
    double least = 1, most = 0;
    for (int x = 1; x <= m_chances.sizeX; ++x)
        for (int y = 1; y <= m_chances.sizeY; ++y)
            if (Percent(x, y) >= 0) {
                least = std::min(least, m_chances.At(x, y));
                most = std::max(most, m_chances.At(x, y));
            }
    if (!(most > 0))
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int x = 1; x <= m_chances.sizeX; ++x)
        for (int y = 1; y <= m_chances.sizeY; ++y) {
            if (Percent(x, y) < 0 || !(m_chances.At(x, y) > 0))
                continue;
            const double share = most > least ? (m_chances.At(x, y) - least) / (most - least) : 1.0;
            painter.fillRect(grid.CellRect(x, y).adjusted(1, 1, -1, -1), Shade(share));
        }
    const TCell best = m_chances.best;
    if (Percent(best.X, best.Y) < 0)
        return;
    const QRect r = grid.CellRect(best.X, best.Y);
    const int line = std::max(1, r.width() / 10);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 2 * line; ++i) {
        painter.setPen(QPen(i < line ? kFrameOuter : kFrameInner, 1));
        painter.drawRect(r.adjusted(i, i, -1 - i, -1 - i));
    }
}
