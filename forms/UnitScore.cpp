// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitScore.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "UnitSmallDialog.h"
#include "messages/UnitDialogLook.h"
#include "messages/UnitMessages.h"
#include "platform/SettingsStore.h"
#include "platform/WindowBehaviour.h"

namespace {

constexpr int kClientWidth = 203;
constexpr int kClientHeight = 132;
constexpr int kMaxNameLength = 255;
// Indexed by slot, like kSlotCaptions. If SlotCount grows, both need new entries, as missing ones
// become y = 0 and a null caption.
constexpr int kRowY[THallOfFame::SlotCount] = {16, 32, 48, 64}; // rows inside GroupBox1
constexpr int kRowHeight = 15;
constexpr int kShotX = 72;
constexpr int kNameX = 104;

// The macro only marks the texts for translation; BuildControls translates them, so they follow
// the language in force when the window is made.
const char* const kSlotCaptions[THallOfFame::SlotCount] = {
    QT_TRANSLATE_NOOP("TFormScore", "Юнга"), QT_TRANSLATE_NOOP("TFormScore", "Боцман"),
    QT_TRANSLATE_NOOP("TFormScore", "Капитан"), QT_TRANSLATE_NOOP("TFormScore", "Адмирал")};

// The window's colour (an active caption's gradient) and the light yellow
// (info background) of the records. That yellow on the window's light blue
// cannot be read, so the records sit on one plain darker blue.
const QString kStyle = QStringLiteral(R"(
#FormScore { background: #B9D1EA; }
#GroupBox1 {
    background: #2F5F98;
    border: 1px solid #224A7A; border-radius: 7px;
    color: #FFFFE1;
    margin-top: 0px; padding-top: 0px;
}
#GroupBox1::title { subcontrol-origin: border; subcontrol-position: top center; padding: 1px 4px 0 4px; }
#GroupBox1 QLabel { color: #FFFFE1; background: transparent; }
)") +
    SmallDialog::PushButtonStyle(2);

QString ErrorText(const THallOfFameError& error)
{
    if (error.Kind == THallOfFameError::TKind::WrongType)
        return QCoreApplication::translate("TFormScore",
                                           "Значение «%1» доски почета не является целым числом.\n"
                                           "Исправьте или очистите доску почета.")
            .arg(error.Value);
    QString text =
        QCoreApplication::translate("TFormScore", "Не удалось записать значение «%1» доски почета.").arg(error.Value);
    if (!error.Reason.isEmpty())
        text += QLatin1Char('\n') + error.Reason;
    return text;
}

} // namespace

void ReportHallOfFameError(QWidget* parent, const THallOfFameError& error)
{
    Messages::Notice(parent, ErrorText(error));
}

void ShowHallOfFame(QWidget* parent, SettingsStore& store)
{
    // The constructor cannot return its load error, so it keeps it for LoadError. The window still
    // opens after the message, with whatever could be read.
    TFormScore form(store, parent);
    if (form.LoadError())
        ReportHallOfFameError(parent, *form.LoadError());
    form.exec();
}

void NewWin(QWidget* parent, SettingsStore& store, int gameKind, int shots)
{
    THallOfFame fame(store);
    if (!fame.Available())
        return; // nowhere to keep a record
    bool beats = false;
    THallOfFameResult error = fame.WriteDefaults();
    if (!error && THallOfFame::HasSlot(gameKind))
        error = fame.Beats(gameKind, shots, beats);
    if (error) {
        ReportHallOfFameError(parent, *error);
        return;
    }
    if (!beats)
        return;

    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QCoreApplication::translate("TFormScore", "Ваше имя, победитель!"));
    dialog.setLabelText(QCoreApplication::translate("TFormScore", "Имя нового чемпиона."));
    dialog.setOkButtonText(QCoreApplication::translate("TFormScore", "OK"));
    dialog.setCancelButtonText(QCoreApplication::translate("TFormScore", "Отмена"));
    dialog.setTextValue(fame.ReadName(gameKind));
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        edit->setMaxLength(kMaxNameLength);
        edit->selectAll();
    }
    DialogLook::Apply(&dialog);
    dialog.resize(320, dialog.sizeHint().height()); // room for a long name
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (auto failed = fame.Record(gameKind, dialog.textValue(), shots))
        ReportHallOfFameError(parent, *failed);
}

TFormScore::TFormScore(SettingsStore& store, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_store(store)
{
    setObjectName(QStringLiteral("FormScore"));
    setWindowTitle(tr("Доска почета"));
    setFixedSize(kClientWidth, kClientHeight);
    BuildControls();
    SmallDialog::ApplyLook(this, kStyle);
    m_loadError = LoadHallOfFame();
    WindowBehaviour::SetRoundedShape(this, 100, 60);
    DialogLook::Apply(this);
    DialogLook::ButtonBox(this, QRect(2, 101, 197, 30),
                          {{SpeedButton2, QDialogButtonBox::ResetRole}, {SpeedButton1, QDialogButtonBox::AcceptRole}});
    WindowBehaviour::CloseWhenAppWindowActivates(this);
}

void TFormScore::BuildControls()
{
    GroupBox1 = new QGroupBox(tr(" Победители по категориям "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(2, 19, 197, 81);
    WindowBehaviour::DragBy(this, GroupBox1);

    auto makeLabel = [this](const QString& name, const QString& text, QRect geometry) {
        auto* label = new QLabel(text, GroupBox1);
        label->setObjectName(name);
        label->setGeometry(geometry);
        WindowBehaviour::DragBy(this, label);
        return label;
    };
    for (int slot = 0; slot < THallOfFame::SlotCount; ++slot) {
        const int y = kRowY[slot];
        m_slotLabels[slot] = makeLabel(QStringLiteral("Label%1").arg(slot + 1), tr(kSlotCaptions[slot]),
                                       QRect(8, y, 60, kRowHeight));
        LabelShot[slot] = makeLabel(QStringLiteral("LabelShot%1").arg(slot),
                                    QString::number(THallOfFame::DefaultShots(slot)),
                                    QRect(kShotX, y, kNameX - kShotX - 2, kRowHeight));
        LabelName[slot] = makeLabel(QStringLiteral("LabelName%1").arg(slot), THallOfFame::DefaultNameShown(),
                                    QRect(kNameX, y, 197 - kNameX - 6, kRowHeight));
    }

    SpeedButton2 = new QPushButton(tr("Очистить доску"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setGeometry(32, 104, 95, 22);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormScore::SpeedButton2Click);

    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(136, 104, 33, 22);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormScore::SpeedButton1Click);

    // Tab reaches both buttons and Space presses them; Escape closes the window.
    SmallDialog::ClickOnlyButtons({SpeedButton2, SpeedButton1});
    SpeedButton1->setFocus(); // Space on opening closes the board, never clears it
}

void TFormScore::ShowName(int slot, const QString& stored)
{
    QLabel* label = LabelName[slot];
    // The default name is kept as it is and shown in the player's language.
    const QString name = stored == THallOfFame::DefaultName() ? THallOfFame::DefaultNameShown() : stored;
    const QString shown = label->fontMetrics().elidedText(name, Qt::ElideRight, label->width());
    label->setText(shown);
    // The tool tip carries the full name only when it was shortened. The empty string removes one
    // left by an earlier load, as the labels are reused.
    label->setToolTip(shown == name ? QString() : name);
}

THallOfFameResult TFormScore::LoadHallOfFame()
{
    THallOfFame fame(m_store);
    if (fame.Available()) {
        // Leaves before anything is loaded, so the labels keep their present texts.
        if (auto error = fame.WriteDefaults())
            return error;
    }
    THallOfFameBoard board;
    // The error is held until the loop has run, so slots that were read are shown even when
    // another one failed.
    const THallOfFameResult error = fame.Load(board);
    for (int slot = 0; slot < THallOfFame::SlotCount; ++slot) {
        // The value is optional; without one the label is not touched.
        if (board.Shots[slot])
            LabelShot[slot]->setText(QString::number(*board.Shots[slot]));
        if (board.Names[slot])
            ShowName(slot, *board.Names[slot]);
    }
    return error;
}

void TFormScore::SpeedButton1Click()
{
    // Closing ends the exec call in ShowHallOfFame, where the form is then destroyed.
    close();
}

void TFormScore::SpeedButton2Click()
{
    THallOfFame fame(m_store);
    if (!fame.Available())
        return;
    THallOfFameResult error = fame.Clear();
    // Loading again writes the defaults back after the clearing and refreshes the labels from
    // them. It is skipped if clearing failed, so the first error is the one reported.
    if (!error)
        error = LoadHallOfFame();
    if (error)
        ReportHallOfFameError(this, *error);
}

void TFormScore::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    // Keys other than Escape are swallowed: QDialog's own handling of Enter is not reached, and
    // nothing passes to the parent.
    event->accept();
}

void TFormScore::mousePressEvent(QMouseEvent* event)
{
    // Handles presses that reach the window itself, such as those on the bare area around the
    // group box.
    WindowBehaviour::StartDrag(this, event);
}
