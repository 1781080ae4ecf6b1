// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Opens the victory window through its entry point, does `act` to it once it
// is up, and reports whether that closed it. A window still open after the
// grace period is closed by force so that the test never hangs.
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <functional>

#include "ModalAnswer.h"
#include "TestModules.h"
#include "victory/GameOver.h"

namespace testsupport {

struct TCloseOutcome
{
    bool Opened = false;      // the modal victory window appeared
    bool ClosedByAct = false; // it closed without being forced
};

inline TCloseOutcome OpenAndAct(QWidget* parent, std::function<void(TFormGameOver*)> act, int graceMs = 3000)
{
    TCloseOutcome outcome;
    auto forced = std::make_shared<bool>(false);
    WhenModalAppears([&outcome, act, forced, graceMs](QWidget* modal) {
        auto* form = qobject_cast<TFormGameOver*>(modal);
        if (!form) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        outcome.Opened = true;
        QPointer<TFormGameOver> guard(form);
        QTimer::singleShot(graceMs, qApp, [guard, forced] {
            if (guard && guard->isVisible()) {
                *forced = true;
                guard->done(QDialog::Rejected);
            }
        });
        act(form);
    });
    ShowGameOverScreen(testsupport::TestModules(), parent);
    outcome.ClosedByAct = outcome.Opened && !*forced;
    return outcome;
}

} // namespace testsupport
