// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitFileNamePrompt.h"

#include <QFileDialog>

QString TFileDialogPrompt::AskFileName(QWidget* parent, const TFileDialogRequest& request)
{
    QFileDialog dialog(parent, request.Title, request.Folder, request.Filter);
    // The replace question is the program's own (SaveDialog1CanClose).
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save may name a file that does not exist yet; opening accepts existing files only.
    dialog.setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.Selected.isEmpty())
        dialog.selectFile(request.Selected);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
