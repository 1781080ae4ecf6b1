// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitOptionsGame.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

#include "UnitBoardOptions.h"
#include "UnitSmallDialog.h"
#include "game/UnitGameConfig.h"
#include "messages/UnitDialogLook.h"
#include "messages/UnitMessages.h"
#include "platform/Language.h"
#include "platform/NetGame.h"
#include "platform/NetModuleLoader.h"
#include "platform/Preferences.h"
#include "platform/SettingsStore.h"
#include "platform/WindowBehaviour.h"

#include <algorithm>

namespace {

const QString kNetNameKey = QStringLiteral("NetName"); // the player's name in network games, kept between visits
constexpr int kClientWidth = 207;
constexpr int kClientHeight = 222;
constexpr int kCorner = 60;

// SetNetColours paints with these. The style sheet below spells the same colours out for itself,
// so a change here has to be repeated there to keep the two matching.
const QString kSkyBlue = QStringLiteral("#A6CAF0");
const QString kGradientActiveCaption = QStringLiteral("#B9D1EA");
const QString kWindowColour = QStringLiteral("#FFFFFF");

// The items of RadioGroup1, by GameKind; the inner spaces belong to the texts.
const char* const kVariantTexts[Variant::Count] = {
    QT_TRANSLATE_NOOP("TFormOptionsGame", "Юнга       (5*5)"),
    QT_TRANSLATE_NOOP("TFormOptionsGame", "Боцман   (10*10)"),
    QT_TRANSLATE_NOOP("TFormOptionsGame", "Капитан  (15*15)"),
    QT_TRANSLATE_NOOP("TFormOptionsGame", "Адмирал (20*20)"),
    QT_TRANSLATE_NOOP("TFormOptionsGame", "Пират      (...*...)"),
};

const QString kStyle = QStringLiteral(R"(
#FormOptionsGame { background: #A6CAF0; }
#TabSheetGame, #TabSheetMisc, #TabSheetNet { background: transparent; }
QLabel { background: transparent; }
QSpinBox, QLineEdit, QComboBox { background: #FFFFFF; color: #102A48; }
QSpinBox:disabled, QLineEdit:disabled { background: #E3ECF6; color: #7C97B6; }
QTabWidget::pane {
    border: 1px solid #5F8DC2; border-radius: 6px; top: -1px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #D3E5F8, stop:1 #BCD5F0);
}
QTabWidget::tab-bar { alignment: center; }
QTabBar::tab {
    background: #B9D1EA; color: #15365C;
    border: 1px solid #5F8DC2; border-bottom: none;
    border-top-left-radius: 5px; border-top-right-radius: 5px;
    padding: 2px 4px 3px 4px; margin: 0;
}
QTabBar::tab:selected { background: #D3E5F8; color: #0B2545; }
QTabBar::tab:hover:!selected { background: #C9DDF3; }
QTabBar::tab:disabled { color: #7C97B6; background: #AFC8E3; }
#RadioGroup1 {
    border: 1px solid #7FA5D0; border-radius: 6px; margin-top: 7px; color: #15365C;
}
#RadioGroup1::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px; padding: 0 2px; }
#StaticText1, #StaticText2 {
    border: 1px solid #7FA5D0; border-radius: 5px; background: #C6DCF4; color: #15365C;
}
QRadioButton, QCheckBox { color: #15365C; spacing: 5px; }
QRadioButton:disabled, QCheckBox:disabled, QLabel:disabled { color: #7C97B6; }
#PanelNet { border: 1px solid #7FA5D0; border-radius: 6px; }
)") +
    SmallDialog::PushButtonStyle(6);

// A spin edit that lets any number be typed and holds it to its bounds when
// the edit is left, so that 5 becomes 10 and 99 becomes 28.
class TSpinEdit : public QSpinBox
{
public:
    explicit TSpinEdit(QWidget* parent)
        : QSpinBox(parent)
    {
        setRange(Variant::CustomMin, Variant::CustomMax);
        setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

protected:
    // Numbers out of range are Intermediate, not Invalid, because they may be on the way to a good
    // one: "1" must be allowed before "15". Anything but digits is refused as it is typed, and so
    // is a fifth character, which also keeps toInt() far from overflow.
    QValidator::State validate(QString& input, int&) const override
    {
        const QString text = input.trimmed();
        if (text.isEmpty())
            return QValidator::Intermediate;
        if (text.size() > 4)
            return QValidator::Invalid;
        for (QChar c : text) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return QValidator::Invalid;
        }
        const int value = text.toInt();
        return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }

    // Qt calls this when editing ends on text that is not Acceptable.
    void fixup(QString& input) const override { input = QString::number(Held(input)); }

private:
    int Held(const QString& text) const
    {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        // An emptied edit has no number to hold and gets the smallest size.
        return ok ? std::clamp(value, minimum(), maximum()) : Variant::CustomMin;
    }
};

// Pages are numbered in the order of these calls: 0 game, 1 miscellaneous, 2 network. SetNetPlay,
// UpdateLooking and RetranslateUi use those numbers directly, so the calls must keep their order.
// The tab titles stay empty until RetranslateUi.
QWidget* NewPage(QTabWidget* pages, const QString& name)
{
    auto* page = new QWidget(pages);
    page->setObjectName(name);
    pages->addTab(page, QString());
    return page;
}

} // namespace

void ShowGameOptions(QWidget* parent, TGameConfig& config, TPreferences& preferences, SettingsStore& store,
                     QAction* newGame, INetPlay* netPlay)
{
    TFormOptionsGame form(config, preferences, store, newGame, parent);
    form.SetNetPlay(netPlay);
    form.exec();
}

TFormOptionsGame::TFormOptionsGame(TGameConfig& config, TPreferences& preferences, SettingsStore& store,
                                   QAction* newGame, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_config(config)
    , m_preferences(preferences)
    , m_store(store)
    , m_newGame(newGame)
{
    setObjectName(QStringLiteral("FormOptionsGame"));
    setFixedSize(kClientWidth, kClientHeight);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 10, 191, 176);
    PageControl1->setUsesScrollButtons(false);
    BuildGamePage(NewPage(PageControl1, QStringLiteral("TabSheetGame")));
    BuildMiscPage(NewPage(PageControl1, QStringLiteral("TabSheetMisc")));
    BuildNetPage(NewPage(PageControl1, QStringLiteral("TabSheetNet")));
    PageControl1->setTabEnabled(2, false); // network play is not available
    PageControl1->setCurrentIndex(0);
    BuildButtons();
    SmallDialog::ApplyLook(this, kStyle);
    RetranslateUi();

    FormCreate();
    WindowBehaviour::CloseWhenAppWindowActivates(this);
}

void TFormOptionsGame::BuildGamePage(QWidget* page)
{
    // The window is frameless and has no title bar to move it by, so the bare page and the labels
    // on it serve as handles.
    WindowBehaviour::DragBy(this, page);

    RadioGroup1 = new QGroupBox(page);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(5, 2, 179, 104);
    m_variants = new QButtonGroup(this);
    for (int kind = 0; kind < Variant::Count; ++kind) {
        auto* item = new QRadioButton(RadioGroup1);
        item->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(kind));
        item->setGeometry(12, 17 + kind * 16, 162, 16);
        // The button's id is the GameKind itself, so checkedId() can be stored without a table.
        m_variants->addButton(item, kind);
    }
    // A change of choice toggles two buttons, the old one off and the new one on; only the second
    // is acted on.
    connect(m_variants, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGroup1Click();
    });

    QFont big = font();
    big.setPixelSize(24);
    auto framed = [&](const QString& name, const QString& text, int x) {
        auto* label = new QLabel(text, page);
        label->setObjectName(name);
        label->setFont(big);
        label->setGeometry(x, 110, 86, 36);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        WindowBehaviour::DragBy(this, label);
        return label;
    };
    // Each frame holds its spin edit in its right half: the X frame spans 5 to 91 and its edit 50
    // to 88. Siblings made later lie on top, so the frames have to be made before the edits.
    StaticText1 = framed(QStringLiteral("StaticText1"), QStringLiteral(" X="), 5);
    StaticText2 = framed(QStringLiteral("StaticText2"), QStringLiteral(" Y="), 98);

    SpinEditX = new TSpinEdit(page);
    SpinEditX->setObjectName(QStringLiteral("SpinEditX"));
    SpinEditX->setGeometry(50, 116, 38, 24);
    SpinEditY = new TSpinEdit(page);
    SpinEditY->setObjectName(QStringLiteral("SpinEditY"));
    SpinEditY->setGeometry(143, 116, 38, 24);
}

void TFormOptionsGame::BuildMiscPage(QWidget* page)
{
    WindowBehaviour::DragBy(this, page);
    CheckBoxSound = new QCheckBox(page);
    CheckBoxSound->setObjectName(QStringLiteral("CheckBoxSound"));
    CheckBoxSound->setGeometry(10, 18, 172, 20);
    CheckBoxStartTwo = new QCheckBox(page);
    CheckBoxStartTwo->setObjectName(QStringLiteral("CheckBoxStartTwo"));
    CheckBoxStartTwo->setGeometry(10, 46, 176, 20);
    m_levelLabel = new QLabel(page);
    m_levelLabel->setObjectName(QStringLiteral("LabelLevel"));
    m_levelLabel->setGeometry(10, 74, 90, 22);
    WindowBehaviour::DragBy(this, m_levelLabel);
    m_levelCombo = new QComboBox(page);
    m_levelCombo->setObjectName(QStringLiteral("ComboBoxLevel"));
    m_levelCombo->setGeometry(98, 74, 84, 22);
    m_levelCombo->addItems({QString(), QString(), QString()}); // index = TPirateLevel

    m_languageLabel = new QLabel(page);
    m_languageLabel->setObjectName(QStringLiteral("LabelLanguage"));
    m_languageLabel->setGeometry(10, 102, 90, 22);
    WindowBehaviour::DragBy(this, m_languageLabel);
    m_languageCombo = new QComboBox(page);
    m_languageCombo->setObjectName(QStringLiteral("ComboBoxLanguage"));
    m_languageCombo->setGeometry(98, 102, 84, 22);
    m_languageCombo->addItems({QString(), QString()});
    m_languageCombo->setCurrentIndex(static_cast<int>(Language::Current()));
    connect(m_languageCombo, &QComboBox::activated, this, &TFormOptionsGame::OnLanguageChanged);

    // The grids' look and play, in a window of their own.
    m_boardOptionsButton = new QPushButton(page);
    m_boardOptionsButton->setObjectName(QStringLiteral("ButtonBoardOptions"));
    m_boardOptionsButton->setGeometry(10, 130, 170, 22);
    connect(m_boardOptionsButton, &QPushButton::clicked, this, &TFormOptionsGame::OnBoardOptionsClicked);
}

void TFormOptionsGame::BuildNetPage(QWidget* page)
{
    WindowBehaviour::DragBy(this, page);
    CheckBoxNet = new QCheckBox(page);
    CheckBoxNet->setObjectName(QStringLiteral("CheckBoxNet"));
    CheckBoxNet->setGeometry(12, 10, 165, 20);
    // clicked, unlike toggled, is not sent by setChecked(), which is why FormCreate brings the
    // panel into line by itself.
    connect(CheckBoxNet, &QCheckBox::clicked, this, &TFormOptionsGame::CheckBoxNetClick);

    PanelNet = new QFrame(page);
    PanelNet->setObjectName(QStringLiteral("PanelNet"));
    PanelNet->setGeometry(8, 38, 173, 98);
    CheckBoxLocalServer = new QCheckBox(PanelNet);
    CheckBoxLocalServer->setObjectName(QStringLiteral("CheckBoxLocalServer"));
    CheckBoxLocalServer->setGeometry(8, 8, 157, 20);
    connect(CheckBoxLocalServer, &QCheckBox::clicked, this, &TFormOptionsGame::CheckBoxLocalServerClick);
    Label1 = new QLabel(PanelNet);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 38, 157, 16);
    WindowBehaviour::DragBy(this, Label1);
    EditHost = new QLineEdit(PanelNet);
    EditHost->setObjectName(QStringLiteral("EditHost"));
    EditHost->setGeometry(8, 58, 157, 22);
}

// The network page is offered once there is a network game to set up.
void TFormOptionsGame::SetNetPlay(INetPlay* netPlay)
{
    if (!netPlay) {
        if (const QString problem = NetModuleProblem(); !problem.isEmpty())
            PageControl1->setTabToolTip(2, problem);
        return;
    }
    m_netPlay = netPlay;
    ShowNetChoice(netPlay->Playing(), netPlay->Choice());
    PageControl1->setTabEnabled(2, true);
    PanelNet->setGeometry(4, 24, 177, 128);
    CheckBoxNet->setGeometry(12, 4, 165, 18);
    CheckBoxLocalServer->setGeometry(8, 2, 161, 18);
    Label1->setGeometry(8, 20, 161, 14);
    EditHost->setGeometry(8, 34, 161, 20);
    m_netPage = netPlay->CreatePage(PanelNet, EditHost, this, [this] { accept(); });
    m_netPage->SetPlayerName(m_store.ReadString(kNetNameKey));
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFormOptionsGame::UpdateLooking);
    connect(CheckBoxNet, &QCheckBox::toggled, this, &TFormOptionsGame::UpdateLooking);
    connect(CheckBoxLocalServer, &QCheckBox::toggled, this, &TFormOptionsGame::UpdateLooking);
    connect(this, &QDialog::finished, this, [this](int result) {
        m_netPage->SetLooking(false);
        // The name is kept for the next time once the window is left by OK or by a game begun.
        const QString name = m_netPage->PlayerName();
        if (result == QDialog::Accepted && m_store.Writable() && name != m_store.ReadString(kNetNameKey) &&
            !m_store.WriteString(kNetNameKey, name))
            Messages::Notice(this, m_store.LastError());
    });
    UpdateLooking();
}

// Games are listened for only while this page looks for one to join.
void TFormOptionsGame::UpdateLooking()
{
    if (m_netPage)
        m_netPage->SetLooking(PageControl1->currentIndex() == 2 && CheckBoxNet->isChecked() &&
                              !CheckBoxLocalServer->isChecked());
}

void TFormOptionsGame::BuildButtons()
{
    SpeedButton2 = new QPushButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setGeometry(34, 192, 66, 23);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormOptionsGame::Button1Click);

    SpeedButton1 = new QPushButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(107, 192, 66, 23);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormOptionsGame::SpeedButton1Click);

    // No default button, so Enter never applies; Tab reaches both and Space presses them.
    SmallDialog::ClickOnlyButtons({SpeedButton1, SpeedButton2});
}

void TFormOptionsGame::RetranslateUi()
{
    setWindowTitle(tr("Параметры игры"));
    PageControl1->setTabText(0, tr("Игра"));
    PageControl1->setTabText(1, tr("Разное"));
    PageControl1->setTabText(2, tr("Сетевая Игра"));
    RadioGroup1->setTitle(tr(" Разновидность игры "));
    for (int kind = 0; kind < Variant::Count; ++kind)
        m_variants->button(kind)->setText(tr(kVariantTexts[kind]));
    CheckBoxSound->setText(tr("Звук"));
    CheckBoxStartTwo->setText(tr("Можно запускать две игры"));
    m_levelLabel->setText(tr("Пират играет:"));
    m_levelCombo->setItemText(0, tr("Лёгкий"));
    m_levelCombo->setItemText(1, tr("Обычный"));
    m_levelCombo->setItemText(2, tr("Трудный"));
    m_languageLabel->setText(tr("Язык / Language"));
    // Each language by its own name, whatever the language of the window.
    m_languageCombo->setItemText(0, tr("Русский"));
    m_languageCombo->setItemText(1, tr("English"));
    CheckBoxNet->setText(tr("Играть сетевую игру"));
    CheckBoxLocalServer->setText(tr("Я сам сервер"));
    Label1->setText(tr("Удаленный сервер"));
    m_boardOptionsButton->setText(tr("Поле и управление…"));
    SpeedButton2->setText(tr("OK"));
    SpeedButton1->setText(tr("Отмена"));
}

void TFormOptionsGame::OnBoardOptionsClicked()
{
    TFormBoardOptions board(m_store, this);
    TGameConfig next = m_config; // the board the variant chosen here will play
    next.ApplyVariant(SelectedVariant(), SpinValue(SpinEditX), SpinValue(SpinEditY));
    board.SetBoard(QSize(next.BoardSizeX, next.BoardSizeY));
    board.adjustSize();
    WindowBehaviour::CentreOnOwner(&board, this);
    board.exec();
}

void TFormOptionsGame::OnLanguageChanged()
{
    const auto language = static_cast<Language::TLanguage>(m_languageCombo->currentIndex());
    if (m_store.Writable() && !m_store.SetLanguage(Language::Code(language)))
        Messages::Notice(this, m_store.LastError());
    if (language != Language::Current())
        Language::Apply(language);
}

void TFormOptionsGame::reject()
{
    if (m_store.Language() != m_storedLanguageAtOpen) {
        const bool restored = m_storedLanguageAtOpen.isEmpty() ? m_store.RemoveKey(QStringLiteral("Language"))
                                                               : m_store.SetLanguage(m_storedLanguageAtOpen);
        if (!restored && m_store.Writable())
            Messages::Notice(this, m_store.LastError());
    }
    if (Language::Current() != m_languageAtOpen)
        Language::Apply(m_languageAtOpen);
    QDialog::reject();
}

void TFormOptionsGame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

void TFormOptionsGame::FormCreate()
{
    WindowBehaviour::SetRoundedShape(this, kCorner, kCorner);
    m_languageAtOpen = Language::Current();
    m_storedLanguageAtOpen = m_store.Language();
    DialogLook::Apply(this);
    if (DialogLook::Drawn()) {
        // The platform's tabs are wider than the window's own: room for their names.
        const int extra = std::max(0, PageControl1->tabBar()->sizeHint().width() + 4 - PageControl1->width());
        setFixedSize(kClientWidth + extra, kClientHeight);
        PageControl1->resize(PageControl1->width() + extra, PageControl1->height());
        DialogLook::ButtonBox(
            this, QRect(8, 188, 191 + extra, 30),
            {{SpeedButton2, QDialogButtonBox::AcceptRole}, {SpeedButton1, QDialogButtonBox::RejectRole}});
    }

    const int kind = std::clamp<int>(m_config.GameKind, 0, Variant::Count - 1);
    m_variants->button(kind)->setChecked(true);
    RadioGroup1Click();
    SpinEditX->setValue(m_config.BoardSizeX); // the spin edit holds it to 10..28
    SpinEditY->setValue(m_config.BoardSizeY);
    CheckBoxSound->setChecked(m_preferences.SoundOn);
    m_levelCombo->setCurrentIndex(static_cast<int>(m_config.PirateLevel));

    if (m_store.Writable() && !m_store.HasNotStartTwo())
        m_store.WriteNotStartTwo();
    CheckBoxStartTwo->setChecked(m_store.StartTwo());

    ShowNetChoice(false, TNetChoice{}); // until a network game is offered
}

// The network page as netOn and choice say.
void TFormOptionsGame::ShowNetChoice(bool netOn, const TNetChoice& choice)
{
    CheckBoxNet->setChecked(netOn);
    CheckBoxLocalServer->setChecked(choice.LocalServer);
    PanelNet->setEnabled(netOn);
    EditHost->setText(choice.Host);
    CheckBoxLocalServerClick();
    SetNetColours(netOn);
}

int TFormOptionsGame::SelectedVariant() const
{
    const int id = m_variants->checkedId();
    // checkedId() is -1 while no button is checked; Botsman stands in then.
    return id < 0 ? Variant::Botsman : id;
}

void TFormOptionsGame::RadioGroup1Click()
{
    // Only this variant takes its size from the spin edits; for the others they and their frames
    // are greyed out.
    const bool custom = SelectedVariant() == Variant::Pirat;
    SpinEditX->setEnabled(custom);
    SpinEditY->setEnabled(custom);
    StaticText1->setEnabled(custom);
    StaticText2->setEnabled(custom);
}

// Reads the typed text and not value(): the OK button takes no focus, so a click on it does not
// make the spin edit finish its input first. The same bounds are therefore applied here, and a
// freshly typed 5 gives 10, 99 gives 28 and an empty edit 10.
int TFormOptionsGame::SpinValue(const QSpinBox* spin)
{
    bool ok = false;
    const int value = spin->cleanText().trimmed().toInt(&ok);
    return ok ? std::clamp(value, Variant::CustomMin, Variant::CustomMax) : Variant::CustomMin;
}

void TFormOptionsGame::Button1Click()
{
    m_config.ApplyVariant(SelectedVariant(), SpinValue(SpinEditX), SpinValue(SpinEditY));
    m_preferences.SoundOn = CheckBoxSound->isChecked();
    m_config.PirateLevel = PirateLevelFromIndex(m_levelCombo->currentIndex()).value_or(kDefaultPirateLevel);
    // One notice for a store that refuses the writes, with the reason of the first.
    bool written = true;
    QString failure;
    if (m_store.Writable() && m_store.PirateLevel() != m_config.PirateLevel &&
        !m_store.SetPirateLevel(m_config.PirateLevel)) {
        written = false;
        failure = m_store.LastError();
    }
    if (m_store.Writable() && !m_store.SetStartTwo(CheckBoxStartTwo->isChecked()) && written) {
        written = false;
        failure = m_store.LastError();
    }
    if (!written)
        Messages::Notice(this, failure);
    if (m_netPlay)
        m_netPlay->SetChoice({CheckBoxLocalServer->isChecked(), EditHost->text()});
    if (m_newGame)
        m_newGame->trigger(); // does nothing while the map editor holds it disabled
    accept();
}

void TFormOptionsGame::SpeedButton1Click()
{
    reject();
}

void TFormOptionsGame::CheckBoxNetClick()
{
    const bool netOn = CheckBoxNet->isChecked();
    PanelNet->setEnabled(netOn);
    SetNetColours(netOn);
}

void TFormOptionsGame::CheckBoxLocalServerClick()
{
    // A disabled edit keeps its text, and OK still stores it as NetHost.
    EditHost->setEnabled(!CheckBoxLocalServer->isChecked());
}

void TFormOptionsGame::SetNetColours(bool netOn)
{
    if (DialogLook::Drawn())
        return; // the one palette shows enabled and disabled alike
    const QString panel = netOn ? kSkyBlue : kGradientActiveCaption;
    const QString edit = netOn ? kWindowColour : kGradientActiveCaption;
    PanelNet->setStyleSheet(QStringLiteral("#PanelNet { background: %1; }").arg(panel));
    CheckBoxLocalServer->setStyleSheet(QStringLiteral("background: %1;").arg(panel));
    EditHost->setStyleSheet(QStringLiteral("background: %1;").arg(edit));
}

void TFormOptionsGame::keyPressEvent(QKeyEvent* event)
{
    // Enter would start a new game over the one in progress; the window
    // closes by its buttons, by Escape ("Отмена") or by losing the focus.
    if (!WindowBehaviour::SwallowEnterKey(event))
        QDialog::keyPressEvent(event);
}

void TFormOptionsGame::mousePressEvent(QMouseEvent* event)
{
    // Gets the presses that no child has taken, such as those on the rim around the tabs.
    WindowBehaviour::StartDrag(this, event);
}
