// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitFleetScoreRun.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include "game/UnitClass.h"
#include "game/UnitFleetScore.h"

#include <atomic>
#include <cmath>
#include <memory>

namespace {

constexpr std::uint32_t kScoreSeed = 1; // one fleet, one answer
constexpr int kProgressMs = 50;

} // namespace

// Both numbers are rounded to whole ones: a mean of 41.6 and a share of 0.734 read as 42 shots and
// 73 %.
QString TFleetScoreRun::Answer(double meanShots, double harderThan)
{
    return tr("Пирату нужно в среднем %1 выстрелов: труднее, чем %2 % случайных расстановок")
        .arg(static_cast<int>(std::lround(meanShots)))
        .arg(static_cast<int>(std::lround(harderThan * 100)));
}

void TFleetScoreRun::Show(QWidget* parent, const TPirat& board, TPirateLevel level)
{
    const TFleetScoreOptions options = TFleetScoreOptions::For(level, kScoreSeed, board.SizeX, board.SizeY);
    const int total = options.games + options.layouts * options.gamesPerLayout;
    const TPirat fleet = board; // read by the thread only
    std::atomic<int> done{0};
    std::atomic<bool> cancel{false};
    TFleetScore score;

    QProgressDialog progress(tr("Пират ищет ваш флот..."), tr("Отмена"), 0, total, parent);
    progress.setObjectName(QStringLiteral("FleetScoreProgress"));
    progress.setWindowTitle(tr("Редактор"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // Without these two the box would reset or close itself on reaching the maximum, though the
    // worker may still be running.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QObject::connect(&progress, &QProgressDialog::canceled, [&cancel] { cancel = true; });

    std::unique_ptr<QThread> worker(QThread::create([&] {
        score = ScoreFleet(fleet, options, [&](int gamesDone, int) {
            done = gamesDone;
            return !cancel;
        });
    }));
    QEventLoop loop;
    // Connected before the start, so that even a very short run cannot finish unnoticed and leave
    // the loop waiting.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (progress.wasCanceled())
            cancel = true;
        else
            progress.setValue(done);
    });
    progress.setValue(0); // shown at once
    worker->start();
    tick.start(kProgressMs);
    loop.exec();
    // The worker uses this function's locals by reference, and score is not atomic, so the thread
    // must have ended before score is read or anything goes out of scope.
    worker->wait();
    tick.stop();
    // The flag is tested as well, since a cancel may come after the last progress call, when the
    // score is already complete.
    if (score.cancelled || cancel)
        return;
    progress.hide();
    const QString text = score.valid ? Answer(score.meanShots, score.harderThan)
                                     : tr("Этот флот не удаётся оценить: расставьте все корабли.");
    QMessageBox box(QMessageBox::NoIcon, tr("Редактор"), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("FleetScoreAnswer"));
    box.exec();
}
