// SPDX-License-Identifier: GPL-3.0-or-later
// A main window of the game's size with a menu bar, a tool bar and a line of
// text in the status bar: what any such Qt program pays to start.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("Файл"));
    file->addAction(QStringLiteral("Новая игра"));
    window.menuBar()->addMenu(QStringLiteral("Справка"));
    QToolBar* tools = window.addToolBar(QStringLiteral("Игра"));
    tools->addAction(QStringLiteral("Новая"));
    tools->addAction(QStringLiteral("Выход"));
    window.statusBar()->showMessage(QStringLiteral("Выстр. 0  Попад. 0"));
    window.resize(280, 200);
    window.show();
    return app.exec();
}
