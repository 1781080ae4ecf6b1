// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitHowToPlay.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "messages/UnitDialogLook.h"

namespace {

QString Heading(const QString& text)
{
    return QStringLiteral("<h3>%1</h3>").arg(text.toHtmlEscaped());
}

QString Paragraph(const QString& text)
{
    return QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped());
}

// A list of "key — what it does" lines.
QString KeyList(const QList<std::pair<QString, QString>>& keys)
{
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    for (const auto& [key, what] : keys)
        html += QStringLiteral("<tr><td nowrap><b>%1</b></td><td nowrap>&nbsp;—&nbsp;</td><td>%2</td></tr>")
                    .arg(key.toHtmlEscaped(), what.toHtmlEscaped());
    return html + QStringLiteral("</table>");
}

} // namespace

TFormHowToPlay::TFormHowToPlay(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormHowToPlay"));
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("HowToPlayText"));
    m_text->setOpenLinks(false);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_buttons);
    // About forty lines of the window's own font: the rules without scrolling on most screens.
    const int line = fontMetrics().height();
    resize(32 * line, 36 * line);
    RetranslateUi();
    DialogLook::Apply(this);
}

QString TFormHowToPlay::Text() const
{
    return m_text->toHtml();
}

void TFormHowToPlay::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_text)
        RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormHowToPlay::RetranslateUi()
{
    setWindowTitle(tr("Как играть"));
    m_buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));

    QString html;
    html += Heading(tr("Правила"));
    html += Paragraph(tr("У вас и у Пирата по полю одного размера, и на каждом спрятан флот из прямых кораблей "
                         "длиной от одной до четырёх клеток (на поле 5×5 — до двух). Корабли никогда не касаются "
                         "друг друга, даже углами."));
    html += Paragraph(tr("Слева «Поле Пирата»: по нему стреляете вы. Справа «Ваше поле»: на нём ваши корабли и "
                         "выстрелы Пирата. Клетки названы буквой столбца и номером строки, как на бумаге: А1, Б7."));
    html += Paragraph(tr("Кто стреляет первым, решает жребий в начале каждой игры. Попадание даёт ещё один "
                         "выстрел, промах передаёт ход. Когда ход ваш, внизу написано «Ваш ход»."));
    html += KeyList({{tr("Мимо.."), tr("в клетке вода, ход переходит к противнику")},
                     {tr("Ранил!"), tr("попадание в корабль, у которого ещё есть целые клетки")},
                     {tr("Убил!"),
                      tr("подбита последняя клетка корабля: он потоплен, а клетки вокруг него "
                         "заведомо пусты")}});
    html += Paragraph(tr("Пометка — спасательный круг на клетке поля Пирата, куда вы не хотите стрелять. Она "
                         "ничего не меняет в игре и снимается так же, как ставится."));
    html += Paragraph(tr("Побеждает тот, кто первым потопит весь флот противника. Меньше всего выстрелов на "
                         "победу — запись на «Доске почета»."));

    html += Heading(tr("Мышь"));
    html += KeyList({{tr("Левая кнопка на поле Пирата"), tr("выстрел")},
                     {tr("Правая кнопка на поле Пирата"), tr("поставить или снять пометку")},
                     {tr("Правая кнопка на вашем поле"), tr("меню карты: редактор, открыть или сохранить карту")},
                     {tr("Свободное место окна"), tr("перетащить окно")}});

    html += Heading(tr("Клавиши"));
    html += KeyList({{tr("F2"), tr("новая игра")},
                     {tr("F3"), tr("параметры игры")},
                     {tr("F4"), tr("редактор карт")},
                     {tr("F1"), tr("о программе")},
                     {tr("Alt+X"), tr("выход")},
                     {tr("Esc"), tr("убрать окно в область уведомлений")}});
    html += Paragraph(tr("На полях (пока включена «Игра с клавиатуры» в «Параметры Игры → Разное → Поле и "
                         "управление…»):"));
    html += KeyList({{tr("Tab"), tr("на поле Пирата, ещё раз — на ваше поле")},
                     {tr("Стрелки, Home, End, PgUp, PgDn"), tr("выбор клетки")},
                     {tr("Пробел или Enter"), tr("выстрел")},
                     {tr("M"), tr("поставить или снять пометку")}});

    html += Heading(tr("Редактор карт"));
    html += Paragraph(tr("«Редактор Карт» (F4 или правая кнопка на вашем поле) расставляет ваш флот своими руками. "
                         "Выберите в списке длину корабля и направление, затем щелкните по клетке вашего поля: "
                         "корабль встанет от неё вправо или вниз. «Случайно корабль» (или двойной щелчок по "
                         "списку) ставит выбранный корабль куда придется, «Очистить Карту» начинает заново, "
                         "«ОК» начинает игру с этим флотом, «Отмена» — обычную новую игру."));
    html += KeyList({{tr("Стрелки на вашем поле"), tr("выбор клетки")},
                     {tr("Пробел или Enter"), tr("поставить корабль")},
                     {tr("R"), tr("повернуть корабль")}});
    html += Paragraph(tr("Готовую расстановку можно сохранить в файл карты и открыть потом снова."));
    m_text->setHtml(html);
}
