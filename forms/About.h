// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "platform/MemoryStatus.h"

class QLabel;
class QToolButton;

// TAboutBox: the small borderless about window that stays on top: title,
// portrait, the contact links, the credit line and the machine's memory.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr, const TMemoryStatus& memory = TMemoryStatus::Query());

    QLabel* ProgramName = nullptr; // the application title, bold
    QLabel* Label2 = nullptr;      // the author's e-mail address, opens the mail program
    QLabel* Label5 = nullptr;      // the game's web page, opens the browser
    QLabel* Copyright = nullptr;   // the credit line
    QLabel* Label3 = nullptr;      // "Всего физической памяти"
    QLabel* PhysMem = nullptr;     // total physical memory
    QLabel* AvailPhys = nullptr;   // available physical memory
    QLabel* Label1 = nullptr;      // "Свободно физической памяти"
    QLabel* Image1 = nullptr;      // the portrait
    QToolButton* SpeedButton1 = nullptr; // "Ok"

    static QString AuthorEmail();
    static QString HomePage();
    static QString CreditLine();

protected:
    void mousePressEvent(QMouseEvent* event) override; // FormMouseDown: drags the window
    void keyPressEvent(QKeyEvent* event) override;     // no key closes the window
    bool eventFilter(QObject* watched, QEvent* event) override; // clicks on the links

private:
    void FormCreate(const TMemoryStatus& memory);
    void Label2Click();
    void Label5Click();
};

// ShowAboutBox: the modal about window, centred on the main window.
void ShowAboutBox(QWidget* parent);
