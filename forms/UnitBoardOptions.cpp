// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitBoardOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "UnitBoardLayout.h"
#include "messages/UnitDialogLook.h"
#include "messages/UnitMessages.h"
#include "platform/SettingsStore.h"

namespace {
enum { kPlain, kShapes, kSea }; // the items of ComboBoxLook
} // namespace

TFormBoardOptions::TFormBoardOptions(SettingsStore& store, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("FormBoardOptions"));
    setWindowTitle(tr("Поле и управление"));
    auto* layout = new QVBoxLayout(this);
    auto add = [&](const char* name, const QString& text) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(QString::fromLatin1(name));
        layout->addWidget(box);
        return box;
    };
    m_keyboard = add("CheckBoxKeyboard", tr("Игра с клавиатуры"));
    m_accessible = add("CheckBoxAccessible", tr("Поля и ходы для чтения с экрана"));
    m_band = add("CheckBoxBand", tr("Показывать пустую полосу вокруг убитого корабля"));
    m_paced = add("CheckBoxPaced", tr("Выстрелы Пирата по одному"));
    m_animations = add("CheckBoxAnimations", tr("Анимация попаданий в морском виде"));
    auto* form = new QFormLayout;
    m_look = new QComboBox(this);
    m_look->setObjectName(QStringLiteral("ComboBoxLook"));
    m_look->addItem(tr("Классический"));
    m_look->addItem(tr("Клетки различаются формой"));
    m_look->addItem(tr("Морской"));
    form->addRow(tr("Вид поля:"), m_look);
    m_scale = new QComboBox(this);
    m_scale->setObjectName(QStringLiteral("ComboBoxScale"));
    for (const int size : TBoardOptions::kCellSizes)
        m_scale->addItem(tr("%1 пикс.").arg(size), size);
    form->addRow(tr("Размер клетки:"), m_scale);
    m_scaleNote = new QLabel(this);
    m_scaleNote->setObjectName(QStringLiteral("LabelScaleNote"));
    m_scaleNote->setWordWrap(true);
    m_scaleNote->hide();
    form->addRow(m_scaleNote);
    connect(m_scale, &QComboBox::currentIndexChanged, this, &TFormBoardOptions::ShowScaleNote);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("BoardOptionsButtons"));
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormBoardOptions::OnOkClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    Fill(TBoardOptions::Load(m_store));
    DialogLook::Apply(this);
}

// The next game's board: the sizes that will not fit the screen with it say so.
void TFormBoardOptions::SetBoard(QSize board)
{
    m_board = board;
    const QScreen* screen = this->screen();
    m_largest = screen
        ? TBoardLayout::LargestCellOnScreen(screen->availableGeometry().size(), board, fontMetrics().height())
        : TBoardLayout::kMaxCell;
    for (int i = 0; i < m_scale->count(); ++i) {
        const int size = m_scale->itemData(i).toInt();
        m_scale->setItemText(i, size > m_largest ? tr("%1 пикс. (не помещается)").arg(size) : tr("%1 пикс.").arg(size));
    }
    ShowScaleNote();
}

void TFormBoardOptions::ShowScaleNote()
{
    const int chosen = m_scale->currentData().toInt();
    if (!m_board.isValid() || chosen <= m_largest) {
        m_scaleNote->hide();
        return;
    }
    m_scaleNote->setText(tr("Поле %1×%2 на этом экране помещается с клетками до %3 пикс.: игра возьмет их.")
                             .arg(m_board.width())
                             .arg(m_board.height())
                             .arg(m_largest));
    m_scaleNote->show();
}

void TFormBoardOptions::Fill(const TBoardOptions& options)
{
    m_keyboard->setChecked(options.Keyboard);
    m_accessible->setChecked(options.Accessible);
    m_look->setCurrentIndex(options.SeaLook ? kSea : options.ShapeImages ? kShapes : kPlain);
    m_animations->setChecked(options.Animations);
    m_band->setChecked(options.ShowBand);
    m_paced->setChecked(options.PacedPirate);
    // A size the window was resized to stands among the presets, in order.
    if (m_scale->findData(options.CellSize) < 0) {
        int at = 0;
        while (at < m_scale->count() && m_scale->itemData(at).toInt() < options.CellSize)
            ++at;
        m_scale->insertItem(at, tr("%1 пикс.").arg(options.CellSize), options.CellSize);
    }
    m_scale->setCurrentIndex(std::max(0, m_scale->findData(options.CellSize)));
}

TBoardOptions TFormBoardOptions::Chosen() const
{
    TBoardOptions options;
    options.Keyboard = m_keyboard->isChecked();
    options.Accessible = m_accessible->isChecked();
    options.ShapeImages = m_look->currentIndex() == kShapes;
    options.SeaLook = m_look->currentIndex() == kSea;
    options.Animations = m_animations->isChecked();
    options.ShowBand = m_band->isChecked();
    options.PacedPirate = m_paced->isChecked();
    options.CellSize = m_scale->currentData().toInt();
    return options;
}

// A store that cannot be written says so and keeps the window open, so
// nothing chosen is lost without the player knowing.
void TFormBoardOptions::OnOkClicked()
{
    if (!Chosen().Save(m_store)) {
        Messages::Notice(this, m_store.LastError());
        return;
    }
    accept();
}
