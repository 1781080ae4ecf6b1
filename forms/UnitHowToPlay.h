// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QTextBrowser;

// TFormHowToPlay: "Как играть", the rules of the game, the mouse and the
// keys on the grids and in the map editor. It stays open beside the board
// while the player plays, and follows a change of language at once.
class TFormHowToPlay : public QDialog
{
    Q_OBJECT

public:
    explicit TFormHowToPlay(QWidget* parent = nullptr);

    // The whole text as the window shows it (rich text).
    QString Text() const;

protected:
    void changeEvent(QEvent* event) override; // LanguageChange: RetranslateUi

private:
    void RetranslateUi();

    QTextBrowser* m_text = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
