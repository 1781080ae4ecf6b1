// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A shown main window whose saved-game slot and map folder are temporary,
// whose file dialogs are answered from a list of names, and whose message
// boxes are answered from a list of buttons.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "MainWindowBase.h"
#include "forms/UnitFileCommands.h"
#include "forms/UnitMain.h"
#include "game/UnitRandom.h"
#include "game/UnitSavedGame.h"
#include "platform/SettingsStore.h"

namespace filestest {

struct TShownBox
{
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

// Answers each message box with the next queued button (OK when none is
// queued) and remembers what every box said.
class BoxAnswerer : public QObject
{
public:
    BoxAnswerer()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { Answer(); });
        m_timer.start();
    }

    std::deque<QMessageBox::StandardButton> answers;
    std::vector<TShownBox> boxes;

private:
    void Answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        boxes.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
        QMessageBox::StandardButton answer = QMessageBox::Ok;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        if (QAbstractButton* button = box->button(answer))
            button->click();
        else
            box->reject();
    }

    QTimer m_timer;
};

class FilesFixture : public testsupport::MainWindowBase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowBase::SetUp());
        m_services.tray = false;
        m_services.SetVictoryScreen(&m_victory);
        m_services.savePath = m_dir.filePath(QStringLiteral("data/d$v$s.sys"));
        MakeMain(1);
        ASSERT_NO_FATAL_FAILURE(ShowMain());
        m_services.SetFileNamePrompt(&m_prompt);
    }

    // The program's own file dialog from now on.
    void UseRealFileDialog() { m_services.SetFileNamePrompt(nullptr); }

    void Trigger(TActionId action) { m_main->Action(action)->trigger(); }

    TFormMain& Main() { return *m_main; }
    TPirat& Pirate() { return m_main->PirateBoard(); }
    TPirat& Player() { return m_main->PlayerBoard(); }
    TRandom& Random() { return m_main->Random(); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QString SavePath() const { return m_main->Paths().SavePath; }

    // The game on screen as the saved-game format sees it.
    std::vector<std::uint8_t> Game() { return WriteSavedGame(Pirate(), Player()); }

    static void WriteFile(const QString& path, const std::vector<std::uint8_t>& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }

    static std::vector<std::uint8_t> ReadFile(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray data = file.readAll();
        return {data.begin(), data.end()};
    }

    BoxAnswerer answerer;
    std::deque<QString> names;                // what the file dialog answers, in turn
    std::vector<TFileDialogRequest> requests; // what it was asked

private:
    testsupport::ScriptedPrompt m_prompt{[this](const TFileDialogRequest& request) {
        requests.push_back(request);
        if (names.empty())
            return QString();
        const QString name = names.front();
        names.pop_front();
        return name;
    }};
};

} // namespace filestest
