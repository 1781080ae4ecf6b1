// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// What the file dialog is asked for.
struct TFileDialogRequest
{
    QString Title;  // "Сохранение карты" or "Открытие карты"
    QString Filter; // "Карты (*.dvm)"
    bool Save = false;
    QString Folder;   // where the dialog starts
    QString Selected; // the name to offer again when the dialog is reopened
};

// TFileNamePrompt: asks the player for a file name.
class TFileNamePrompt
{
public:
    virtual ~TFileNamePrompt() = default;
    // The chosen path, empty when the player cancelled.
    virtual QString AskFileName(QWidget* parent, const TFileDialogRequest& request) = 0;
};

// TFileDialogPrompt: the program's own file dialog, with the replace
// question left to the caller.
class TFileDialogPrompt : public TFileNamePrompt
{
public:
    QString AskFileName(QWidget* parent, const TFileDialogRequest& request) override;
};
