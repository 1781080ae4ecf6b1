// SPDX-License-Identifier: GPL-3.0-or-later
// One look for every dialog with the drawn board: the window manager's
// frame and no rounded mask, the one sea palette, standard buttons that take
// the focus, the platform's icons in the boxes; the plain look keeps each
// dialog's own form.
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "ModalAnswer.h"
#include "StoreFixture.h"
#include "forms/About.h"
#include "forms/UnitBoardOptions.h"
#include "forms/UnitHowToPlay.h"
#include "forms/UnitLink.h"
#include "forms/UnitOptionsGame.h"
#include "forms/UnitScore.h"
#include "forms/UnitStatistics.h"
#include "game/UnitGameConfig.h"
#include "messages/UnitDialogLook.h"
#include "messages/UnitMessages.h"
#include "platform/Preferences.h"
#include "platform/SettingsStore.h"
#include "platform/ShellFolders.h"

namespace {

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(const QColor& c)
{
    return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}
double Contrast(const QColor& a, const QColor& b)
{
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

class DialogLookTest : public testsupport::StoreFixture
{
protected:
    DialogLookTest()
        : StoreFixture("Tarvik.conf")
    {
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StoreFixture::SetUp());
        m_paths.DesktopLinkPath = m_dir.filePath(QStringLiteral("desk.desktop"));
        m_paths.StartupLinkPath = m_dir.filePath(QStringLiteral("start.desktop"));
        m_paths.QuickLaunchLinkPath = m_dir.filePath(QStringLiteral("menu.desktop"));
    }
    void TearDown() override { DialogLook::SetDrawn(false); }

    struct TDialog
    {
        const char* Name;
        std::function<std::unique_ptr<QWidget>()> Make;
        bool OwnForm; // frameless and rounded in the plain look
    };
    std::vector<TDialog> Dialogs()
    {
        return {
            {"options",
             [this] { return std::make_unique<TFormOptionsGame>(m_config, m_preferences, *m_store, nullptr); }, true},
            {"hall of fame", [this] { return std::make_unique<TFormScore>(*m_store); }, true},
            {"statistics", [this] { return std::make_unique<TFormStatistics>(*m_store); }, false},
            {"about", [] { return std::make_unique<TAboutBox>(); }, true},
            {"launchers", [this] { return std::make_unique<TFormLink>(m_paths); }, true},
            {"board options", [this] { return std::make_unique<TFormBoardOptions>(*m_store); }, false},
            {"how to play", [] { return std::make_unique<TFormHowToPlay>(); }, false},
        };
    }

    TGameConfig m_config;
    TPreferences m_preferences;
    TShellPaths m_paths;
};

TEST_F(DialogLookTest, TheDrawnLookGivesEveryDialogOneFramePaletteAndStandardButtons)
{
    DialogLook::SetDrawn(true);
    const QColor window = DialogLook::Palette().color(QPalette::Window);
    for (const TDialog& d : Dialogs()) {
        const std::unique_ptr<QWidget> dialog = d.Make();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get())) << d.Name;
        EXPECT_FALSE(dialog->windowFlags() & Qt::FramelessWindowHint) << d.Name;
        EXPECT_TRUE(dialog->mask().isEmpty()) << d.Name << ": no self-drawn corners";
        EXPECT_TRUE(dialog->styleSheet().isEmpty()) << d.Name;
        EXPECT_EQ(dialog->palette().color(QPalette::Window), window) << d.Name;
        const auto* box = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr) << d.Name << " has standard buttons";
        ASSERT_FALSE(box->buttons().isEmpty()) << d.Name;
        for (QAbstractButton* button : box->buttons()) {
            EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus) << d.Name << ": " << button->text().toStdString();
            EXPECT_TRUE(button->isVisible()) << d.Name;
            EXPECT_TRUE(dialog->rect().contains(
                button->geometry().translated(button->parentWidget()->mapTo(dialog.get(), QPoint(0, 0)))))
                << d.Name << ": " << button->text().toStdString() << " is whole";
        }
        // What a dialog's texts stand on: no unreadable yellow on light blue.
        const QPalette palette = dialog->palette();
        EXPECT_GE(Contrast(palette.color(QPalette::WindowText), palette.color(QPalette::Window)), 4.5) << d.Name;
    }
}

TEST_F(DialogLookTest, ThePlainLookKeepsEachDialogsOwnForm)
{
    for (const TDialog& d : Dialogs()) {
        if (!d.OwnForm)
            continue;
        const std::unique_ptr<QWidget> dialog = d.Make();
        EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint) << d.Name;
        EXPECT_EQ(dialog->findChild<QDialogButtonBox*>(), nullptr) << d.Name;
    }
}

TEST_F(DialogLookTest, ThePalettesPairsAreReadable)
{
    const QPalette p = DialogLook::Palette();
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::Text, QPalette::Base},
        {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase}};
    for (const auto& [text, ground] : pairs)
        EXPECT_GE(Contrast(p.color(text), p.color(ground)), 4.5) << text << " on " << ground;
}

// The exit question, a notice and the name prompt: the platform's icons and
// the one palette in the drawn look, no icon in the plain one.
TEST_F(DialogLookTest, BoxesAndTheNamePromptTakeTheLook)
{
    for (const bool drawn : {false, true}) {
        DialogLook::SetDrawn(drawn);
        QMessageBox::Icon question = QMessageBox::Critical;
        QColor questionWindow;
        testsupport::WhenModalAppears([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            question = box->icon();
            questionWindow = box->palette().color(QPalette::Window);
            box->button(QMessageBox::No)->click();
        });
        EXPECT_FALSE(Messages::Question(nullptr, QStringLiteral("Выйти из игры?")));
        EXPECT_EQ(question, drawn ? QMessageBox::Question : QMessageBox::NoIcon);
        if (drawn) {
            EXPECT_EQ(questionWindow, DialogLook::Palette().color(QPalette::Window));
        }

        QMessageBox::Icon notice = QMessageBox::Critical;
        testsupport::WhenModalAppears([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            notice = box->icon();
            box->accept();
        });
        Messages::Notice(nullptr, QStringLiteral("Нет сохраненных игр."));
        EXPECT_EQ(notice, drawn ? QMessageBox::Information : QMessageBox::NoIcon);

        // A record beaten: the name prompt.
        QColor promptWindow;
        bool prompted = false;
        testsupport::WhenModalAppears([&](QWidget* w) {
            auto* prompt = qobject_cast<QInputDialog*>(w);
            ASSERT_NE(prompt, nullptr);
            prompted = true;
            promptWindow = prompt->palette().color(QPalette::Window);
            prompt->reject();
        });
        NewWin(nullptr, *m_store, 1, 20);
        EXPECT_TRUE(prompted);
        if (drawn) {
            EXPECT_EQ(promptWindow, DialogLook::Palette().color(QPalette::Window));
        }
    }
}

} // namespace
