// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitActionTable.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "ReadyIcon.h"

namespace {

struct TActionText
{
    TActionId id;
    const char* caption; // untranslated; none: the action's name
    const char* hint;    // untranslated tool tip; none: Qt's, the caption
    const char* icon;    // the icon's name; none: no icon
    QKeyCombination key; // none: no key
};

constexpr QKeyCombination kNoKey{};

// The actions the user reaches through the menus, the tool bar and keys;
// the program's own steps have no text and are shown nowhere.
const TActionText kActionTexts[] = {
    {TActionId::SysExit, QT_TRANSLATE_NOOP("TActionTable", "Выход"), QT_TRANSLATE_NOOP("TActionTable", "Выход"), "exit",
     Qt::ALT | Qt::Key_X},
    {TActionId::NewGame, QT_TRANSLATE_NOOP("TActionTable", "Новая Игра"),
     QT_TRANSLATE_NOOP("TActionTable", "Новая Игра"), "newgame", QKeyCombination(Qt::Key_F2)},
    {TActionId::OptionsGame, QT_TRANSLATE_NOOP("TActionTable", "Параметры Игры"),
     QT_TRANSLATE_NOOP("TActionTable", "Параметры Игры"), "options", QKeyCombination(Qt::Key_F3)},
    {TActionId::Help, QT_TRANSLATE_NOOP("TActionTable", "О программе"), QT_TRANSLATE_NOOP("TActionTable", "Справка"),
     "help", QKeyCombination(Qt::Key_F1)},
    {TActionId::TopWin, QT_TRANSLATE_NOOP("TActionTable", "Доска почета"), nullptr, "topwin", kNoKey},
    {TActionId::Statistics, QT_TRANSLATE_NOOP("TActionTable", "Статистика"), nullptr, nullptr, kNoKey},
    {TActionId::HowToPlay, QT_TRANSLATE_NOOP("TActionTable", "Как играть"), nullptr, nullptr, kNoKey},
    {TActionId::Editor, QT_TRANSLATE_NOOP("TActionTable", "Редактор Карт"),
     QT_TRANSLATE_NOOP("TActionTable", "Редактор Карт"), "editor", QKeyCombination(Qt::Key_F4)},
    {TActionId::SaveGame, QT_TRANSLATE_NOOP("TActionTable", "Сохранить игру"), nullptr, "savegame", kNoKey},
    {TActionId::OpenGame, QT_TRANSLATE_NOOP("TActionTable", "Открыть игру"), nullptr, "opengame", kNoKey},
    {TActionId::Link, QT_TRANSLATE_NOOP("TActionTable", "Ярлыки"), nullptr, "link", kNoKey},
    {TActionId::SaveMap, QT_TRANSLATE_NOOP("TActionTable", "Сохранить карту"), nullptr, "savemap", kNoKey},
    {TActionId::OpenMap, QT_TRANSLATE_NOOP("TActionTable", "Открыть карту"), nullptr, "openmap", kNoKey},
    {TActionId::Coach, QT_TRANSLATE_NOOP("TActionTable", "Подсказка"),
     QT_TRANSLATE_NOOP("TActionTable", "Подсказка: где вероятнее корабли Пирата (игра не идёт в рекорды)"), "coach",
     QKeyCombination(Qt::Key_H)},
    {TActionId::OtrisKart1, "OtrisKartPirat", nullptr, nullptr, kNoKey}, // a caption other than its name
};

const TActionText* TextOf(TActionId id)
{
    for (const TActionText& text : kActionTexts) {
        if (text.id == id)
            return &text;
    }
    return nullptr;
}

} // namespace

TActionTable::TActionTable(QWidget& window)
{
    for (std::size_t i = 0; i < kActionCount; ++i) {
        auto* action = new QAction(&window);
        action->setObjectName(QString::fromLatin1(kActionNames[i]));
        if (const TActionText* text = TextOf(static_cast<TActionId>(i))) {
            if (text->icon)
                action->setIcon(ReadyIcon(QString::fromLatin1(text->icon)));
            if (text->key != kNoKey) {
                action->setShortcut(QKeySequence(text->key));
                window.addAction(action);
            }
        }
        m_actions[i] = action;
    }
}

void TActionTable::Retranslate()
{
    for (std::size_t i = 0; i < kActionCount; ++i) {
        const TActionText* text = TextOf(static_cast<TActionId>(i));
        QAction* action = m_actions[i];
        action->setText(text && text->caption ? tr(text->caption) : action->objectName());
        if (text && text->hint)
            action->setToolTip(tr(text->hint));
    }
}
