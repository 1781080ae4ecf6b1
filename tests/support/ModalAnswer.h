// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers for answering modal boxes from a test: the answer is armed before
// the call that opens the box and fires once the box is the active modal window.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testsupport {

// Runs `act` on the first modal widget that appears within `timeoutMs`.
inline void WhenModalAppears(std::function<void(QWidget*)> act, int timeoutMs = 5000)
{
    auto* timer = new QTimer(qApp);
    auto waited = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act, waited, timeoutMs]() {
        *waited += 10;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        } else if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Answers the next message box with `button`, remembering its text in `text`.
inline void AnswerMessageBox(QMessageBox::StandardButton button, QString* text = nullptr, QString* caption = nullptr)
{
    WhenModalAppears([button, text, caption](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
            return;
        }
        if (text)
            *text = box->text();
        if (caption)
            *caption = box->windowTitle();
        if (QAbstractButton* b = box->button(button))
            b->click();
        else
            box->reject();
    });
}

} // namespace testsupport
