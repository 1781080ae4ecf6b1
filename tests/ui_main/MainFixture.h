// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A main window over a temporary settings store and a seeded generator, with
// the victory window replaced by a counter and every modal box answered.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "MainWindowBase.h"
#include "forms/UnitCellImages.h"
#include "forms/UnitMain.h"
#include "game/UnitClass.h"
#include "game/UnitRandom.h"
#include "platform/SettingsStore.h"

namespace mainwindowtest {

// Answers every modal window while it lives: message boxes with `answer`,
// any other dialog by rejecting it. Remembers what the boxes said.
class ModalAnswerer : public QObject
{
public:
    explicit ModalAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok)
        : m_answer(answer)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { Answer(); });
        m_timer.start();
    }

    void SetAnswer(QMessageBox::StandardButton answer) { m_answer = answer; }

    struct Box
    {
        QString caption;
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
    };
    std::vector<Box> boxes;
    int otherDialogs = 0;
    std::function<void(const Box&)> onBox; // runs while the box is still open

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                             box->standardButton(box->defaultButton())});
            if (onBox)
                onBox(boxes.back());
            if (QAbstractButton* button = box->button(m_answer))
                button->click();
            else
                box->reject();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            ++otherDialogs;
            dialog->reject();
        } else {
            ++otherDialogs;
            modal->close();
        }
    }

    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};

// The seed whose first draws lay out both 10 x 10 fleets and then toss `coin`.
inline std::uint32_t SeedWithCoin(std::uint32_t coin, std::uint8_t size = 10, const TFleetPlan& plan = {4, 3, 2, 1})
{
    for (std::uint32_t seed = 1;; ++seed) {
        TRandom random(seed);
        TPirat pirate(random);
        TPirat player(random);
        pirate.SetSize(size, size);
        pirate.PlaceFleet(plan);
        player.SetSize(size, size);
        player.PlaceFleet(plan);
        if (random.Random(2) == coin)
            return seed;
    }
}

// The cells of the ships on `board`, column by column.
inline std::vector<QPoint> ShipCells(const TPirat& board)
{
    std::vector<QPoint> cells;
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y)
            if (board.ShipMap.at(x, y) > 0)
                cells.emplace_back(x, y);
    return cells;
}

// A pixel in the middle of cell (column, row) of a grid.
inline QPoint CellPoint(int column, int row)
{
    const int s = TCellImages::kCellSize;
    return {(column - 1) * s + s / 2, (row - 1) * s + s / 2};
}

// The main window of the game tests: seed 1, the victory screen counted,
// the sounds recorded, the tray, the pace clock and the screen reader
// replaceable through Services().
class MainWindowFixture : public testsupport::MainWindowBase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowBase::SetUp());
        m_victory.onShow = [this]() { ++gameOverScreens; };
        m_services.SetVictoryScreen(&m_victory);
        m_services.sound = &m_sound;
        MakeMain(1);
        ASSERT_NO_FATAL_FAILURE(ShowMain());
    }

    void TearDown() override
    {
        MainWindowBase::TearDown();
        m_answerer.reset();
    }

    // A new game from a seed, on the variant already chosen in Config().
    void NewGame(std::uint32_t seed)
    {
        m_main->Random().Seed(seed);
        m_main->Action(TActionId::NewGame)->trigger();
        sounds.clear();
    }

    TFormMain& Main() { return *m_main; }
    testsupport::WindowServices& Services() { return m_services; }
    TPirat& Pirate() { return m_main->PirateBoard(); }
    TPirat& Player() { return m_main->PlayerBoard(); }
    QWidget* Left() { return m_main->PaintBox1(); }
    QWidget* Right() { return m_main->PaintBox2(); }
    ModalAnswerer& Answerer()
    {
        if (!m_answerer)
            m_answerer = std::make_unique<ModalAnswerer>();
        return *m_answerer;
    }

    void Click(QWidget* grid, int column, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid, button, {}, CellPoint(column, row));
    }

    // Which cell picture a grid shows at (column, row), or -1 for none of them.
    int ShownImage(QWidget* grid, int column, int row)
    {
        const QImage shot = grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int s = TCellImages::kCellSize;
        const QImage cell = shot.copy((column - 1) * s, (row - 1) * s, s, s);
        for (int i = 0; i < TCellImages::Count; ++i)
            if (cell == m_images.Image(i).toImage().convertToFormat(QImage::Format_RGB32))
                return i;
        return -1;
    }

    // With SHTORMAL_SCREENSHOT_DIR set, keeps a picture of the window for a look by eye.
    void KeepScreenshot(const char* name)
    {
        const QString dir = qEnvironmentVariable("SHTORMAL_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            m_main->grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
    }

    // Pixels of the end-of-game yellow in a grid's picture.
    static int YellowPixels(QWidget* grid)
    {
        const QImage shot = grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 230 && c.green() > 230 && c.blue() < 60)
                    ++count;
            }
        return count;
    }

    // A path in the test's own folder, where the settings file is "Tarvik.conf".
    QString TestPath(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // What the victory screen does when shown (it counts gameOverScreens).
    void OnVictory(std::function<void()> show) { m_victory.onShow = std::move(show); }

    int gameOverScreens = 0;
    std::vector<std::uint8_t>& sounds = m_sound.codes;

private:
    TCellImages m_images;
    std::unique_ptr<ModalAnswerer> m_answerer;
};

} // namespace mainwindowtest
