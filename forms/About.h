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
    // The contact links; either is left out of the box when empty.
    struct TContacts
    {
        QString Email;
        QString HomePage;
    };
    static TContacts BuiltContacts(); // as the build was given them; empty when not

    explicit TAboutBox(QWidget* parent = nullptr, const TMemoryStatus& memory = TMemoryStatus::Query(),
                       const TContacts& contacts = BuiltContacts());

    QLabel* ProgramName = nullptr;       // the application title, bold
    QLabel* Label2 = nullptr;            // the author's e-mail address, opens the mail program
    QLabel* Label5 = nullptr;            // the game's web page, opens the browser
    QLabel* Copyright = nullptr;         // the credit line
    QLabel* Label3 = nullptr;            // "Всего физической памяти"
    QLabel* PhysMem = nullptr;           // total physical memory
    QLabel* AvailPhys = nullptr;         // available physical memory
    QLabel* Label1 = nullptr;            // "Свободно физической памяти"
    QLabel* Image1 = nullptr;            // the portrait
    QToolButton* SpeedButton1 = nullptr; // "Ok"

    static QString CreditLine();

protected:
    void mousePressEvent(QMouseEvent* event) override;          // FormMouseDown: drags the window
    void keyPressEvent(QKeyEvent* event) override;              // Enter presses nothing, Escape closes
    bool eventFilter(QObject* watched, QEvent* event) override; // clicks on the links

private:
    void FormCreate(const TMemoryStatus& memory);
    void Label2Click();
    void Label5Click();

    TContacts m_contacts;
    QLabel* m_version = nullptr; // "Версия 1.0.0", object name "Version"
};

// ShowAboutBox: the modal about window, centred on the main window.
void ShowAboutBox(QWidget* parent);
