// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitStatistics.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "game/UnitGameConfig.h"
#include "messages/UnitDialogLook.h"
#include "messages/UnitMessages.h"
#include "platform/LayoutMemory.h"
#include "platform/PlayStatistics.h"
#include "platform/SettingsStore.h"
#include "platform/WindowBehaviour.h"

namespace {

// The variants by GameKind, as the options window names them.
const char* const kVariantNames[Variant::Count] = {
    QT_TRANSLATE_NOOP("TFormStatistics", "Юнга (5*5)"),      QT_TRANSLATE_NOOP("TFormStatistics", "Боцман (10*10)"),
    QT_TRANSLATE_NOOP("TFormStatistics", "Капитан (15*15)"), QT_TRANSLATE_NOOP("TFormStatistics", "Адмирал (20*20)"),
    QT_TRANSLATE_NOOP("TFormStatistics", "Пират (...*...)"),
};

// The flags leave out editing and selecting, so a cell shows its text in the normal colours and
// takes no input. The item has no owner until setItem passes it to the table.
QTableWidgetItem* Cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

void ShowStatistics(QWidget* parent, SettingsStore& store)
{
    // exec returns only once the window has closed, so the form can live on the stack and hold the
    // store by reference.
    TFormStatistics form(store, parent);
    form.exec();
}

// Index 1 and any index outside 0 to 2 give the middle level, so the cell is never empty.
QString TFormStatistics::LevelName(int level)
{
    switch (level) {
    case 0:
        return tr("Лёгкий");
    case 2:
        return tr("Трудный");
    default:
        return tr("Обычный");
    }
}

TFormStatistics::TFormStatistics(SettingsStore& store, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("FormStatistics"));
    setWindowTitle(tr("Статистика"));

    m_table = new QTableWidget(kPirateLevelCount * Variant::Count, 7, this);
    m_table->setObjectName(QStringLiteral("TableStatistics"));
    m_table->setHorizontalHeaderLabels({tr("Пират"), tr("Разновидность"), tr("Сыграно"), tr("Выиграно"),
                                        tr("В среднем"), tr("Лучший"), tr("С подсказкой")});
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    m_clearButton = new QPushButton(tr("Очистить"), this);
    m_clearButton->setObjectName(QStringLiteral("ButtonClear"));
    connect(m_clearButton, &QPushButton::clicked, this, &TFormStatistics::OnClearClicked);
    m_closeButton = new QPushButton(tr("Закрыть"), this);
    m_closeButton->setObjectName(QStringLiteral("ButtonClose"));
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);

    m_layoutsLabel = new QLabel(this);
    m_layoutsLabel->setObjectName(QStringLiteral("LabelLayouts"));
    m_layoutsLabel->setWordWrap(true);
    m_forgetLayoutsButton = new QPushButton(tr("Забыть расстановки"), this);
    m_forgetLayoutsButton->setObjectName(QStringLiteral("ButtonForgetLayouts"));
    m_forgetLayoutsButton->setAutoDefault(false);
    connect(m_forgetLayoutsButton, &QPushButton::clicked, this, &TFormStatistics::OnForgetLayoutsClicked);
    auto* layouts = new QHBoxLayout;
    layouts->addWidget(m_layoutsLabel, 1);
    layouts->addWidget(m_forgetLayoutsButton);

    // Standard buttons in the platform's order; Escape closes the window too.
    auto* buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("StatisticsButtons"));
    buttons->addButton(m_clearButton, QDialogButtonBox::ResetRole);
    buttons->addButton(m_closeButton, QDialogButtonBox::RejectRole);
    for (QPushButton* button : {m_clearButton, m_closeButton})
        button->setAutoDefault(false);
    m_closeButton->setFocus(); // Space on opening closes the window, never clears it
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addLayout(layouts);
    layout->addWidget(buttons);

    FillTable();
    resize(560, 420);
    DialogLook::Apply(this);
    WindowBehaviour::CloseWhenAppWindowActivates(this);
}

void TFormStatistics::FillTable()
{
    const TPlayStatistics statistics(m_store);
    for (int level = 0; level < kPirateLevelCount; ++level)
        for (int kind = 0; kind < Variant::Count; ++kind) {
            const int row = level * Variant::Count + kind;
            const TPlayRecord record = statistics.Read(*PirateLevelFromIndex(level), kind);
            m_table->setItem(row, 0, Cell(LevelName(level)));
            m_table->setItem(row, 1, Cell(tr(kVariantNames[kind])));
            m_table->setItem(row, 2, Cell(QString::number(record.played)));
            m_table->setItem(row, 3, Cell(QString::number(record.won)));
            m_table->setItem(row, 4,
                             Cell(record.won > 0 ? QString::number(record.MeanShots(), 'f', 1) : QStringLiteral("—")));
            m_table->setItem(row, 5, Cell(record.won > 0 ? QString::number(record.best) : QStringLiteral("—")));
            m_table->setItem(row, 6, Cell(QString::number(record.coached)));
        }
    FillLayouts();
}

// How many of the player's layouts the hard Pirate remembers on each board.
void TFormStatistics::FillLayouts()
{
    const std::vector<TLayoutMemory::TCount> counts = TLayoutMemory(m_store).Counts();
    QStringList sizes;
    for (const TLayoutMemory::TCount& count : counts)
        sizes << tr("%1×%2: %3").arg(count.sizeX).arg(count.sizeY).arg(count.layouts);
    m_layoutsLabel->setText(sizes.isEmpty()
                                ? tr("Трудный Пират ещё не запомнил ваших расстановок.")
                                : tr("Трудный Пират помнит ваши расстановки: %1").arg(sizes.join(tr("; "))));
    m_forgetLayoutsButton->setEnabled(!counts.empty());
}

void TFormStatistics::OnForgetLayoutsClicked()
{
    if (!Messages::Question(this, tr("Забыть все запомненные расстановки?")))
        return;
    if (!TLayoutMemory(m_store).Forget())
        Messages::Notice(this, tr("Расстановки не удалось забыть."));
    FillLayouts();
}

void TFormStatistics::OnClearClicked()
{
    if (!Messages::Question(this, tr("Забыть всю статистику?")))
        return;
    TPlayStatistics statistics(m_store);
    if (!statistics.Clear())
        Messages::Notice(this, tr("Статистику не удалось очистить."));
    FillTable();
}
