// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetPage.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <initializer_list>

#include "UnitNetPlay.h"
#include "game/UnitNetAddress.h"
#include "game/UnitNetMessage.h"
#include "net/UnitNetDiscovery.h"

namespace {

constexpr quint16 kDefaultGamePort = 47475; // the port a host listens on unless one is typed

} // namespace

TNetPage::TNetPage(QWidget* panel, QLineEdit* host, TNetPlay* netPlay, QObject* parent, TNotice notice)
    : QObject(parent)
    , m_netPlay(netPlay)
    , m_host(host)
    , m_discovery(new TNetDiscovery({}, this))
    , m_notice(std::move(notice))
{
    m_name = new QLineEdit(panel);
    m_name->setObjectName(QStringLiteral("EditName"));
    m_name->setMaxLength(static_cast<int>(kNetMaxNameChars));
    m_name->setGeometry(8, 56, 161, 20);

    m_games = new QListWidget(panel);
    m_games->setObjectName(QStringLiteral("ListGames"));
    m_games->setGeometry(8, 78, 161, 24);
    connect(m_games, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < m_discovery->Games().size()) {
            const TFoundGame& game = m_discovery->Games()[row];
            m_host->setText(
                QString::fromStdString(FormatNetAddress({game.Address.toString().toStdString(), game.Port})));
        }
    });
    connect(m_discovery, &TNetDiscovery::GamesChanged, this, &TNetPage::ShowGames);

    m_hostButton = new QPushButton(panel);
    m_hostButton->setObjectName(QStringLiteral("ButtonHost"));
    m_hostButton->setGeometry(8, 104, 72, 20);
    connect(m_hostButton, &QPushButton::clicked, this, &TNetPage::OnHostClicked);
    m_joinButton = new QPushButton(panel);
    m_joinButton->setObjectName(QStringLiteral("ButtonJoin"));
    m_joinButton->setGeometry(82, 104, 87, 20);
    connect(m_joinButton, &QPushButton::clicked, this, &TNetPage::OnJoinClicked);
    // The page's own small face, as the host field has it, so every caption fits its half.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_name, m_games, m_hostButton, m_joinButton})
        widget->setFont(m_host->font());
    for (QPushButton* button : {m_hostButton, m_joinButton})
        button->setStyleSheet(QStringLiteral("padding: 0px 1px;"));
    RetranslateUi();
    panel->installEventFilter(this);
}

void TNetPage::RetranslateUi()
{
    m_name->setPlaceholderText(tr("Ваше имя"));
    m_host->setPlaceholderText(tr("адрес:порт"));
    m_hostButton->setText(tr("Создать игру"));
    m_joinButton->setText(tr("Присоединиться"));
    // This machine's addresses, to be told to a player behind a firewall;
    // the port follows in the status bar once the game is hosted.
    const QStringList own = TNetPlay::OwnAddresses();
    m_hostButton->setToolTip(own.isEmpty() ? tr("Нет сети") : tr("Ваш адрес: %1").arg(own.join(QStringLiteral(", "))));
    ShowGames();
}

bool TNetPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    return QObject::eventFilter(watched, event);
}

TNetPage::~TNetPage()
{
    m_discovery->Stop();
}

void TNetPage::SetLooking(bool looking)
{
    if (!looking || !m_netPlay) {
        m_discovery->Stop();
        m_games->clear();
        return;
    }
    if (!m_discovery->Listening())
        m_discovery->Start(m_netPlay->DiscoveryPort(), m_netPlay->DiscoveryAddress());
}

bool TNetPage::Looking() const
{
    return m_discovery->Listening();
}

void TNetPage::ShowGames()
{
    const int row = m_games->currentRow();
    QSignalBlocker block(m_games);
    m_games->clear();
    for (const TFoundGame& game : m_discovery->Games())
        m_games->addItem(tr("%1 (%2 x %3)").arg(game.Name).arg(game.SizeX).arg(game.SizeY));
    if (row < m_games->count())
        m_games->setCurrentRow(row);
}

QString TNetPage::PlayerName() const
{
    return m_name->text();
}

void TNetPage::SetPlayerName(const QString& name)
{
    m_name->setText(name.left(m_name->maxLength()));
}

// The name as the other side will see it: without control or
// direction-changing characters, and not too long.
QString TNetPage::NameToSend() const
{
    const QString name = QString::fromStdString(NetName(m_name->text().toStdString()));
    return name == QLatin1String("?") ? tr("Игрок") : name;
}

void TNetPage::OnHostClicked()
{
    if (!m_netPlay)
        return;
    SetLooking(false);
    const QString text = m_host->text().trimmed();
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const uint typed = colon >= 0 ? text.mid(colon + 1).toUInt(&ok) : 0;
    const quint16 port = ok && typed > 0 && typed <= 65535 ? static_cast<quint16>(typed) : kDefaultGamePort;
    if (!m_netPlay->Host(NameToSend(), port)) {
        if (m_notice)
            m_notice(m_host->window(), tr("Не удалось открыть порт %1 для игры.").arg(port));
        return;
    }
    emit Started();
}

void TNetPage::OnJoinClicked()
{
    if (!m_netPlay)
        return;
    const QString text = m_host->text().trimmed();
    const auto address = text.isEmpty() ? std::nullopt : ParseNetAddress(text.toStdString(), kDefaultGamePort);
    if (!address) {
        if (m_notice)
            m_notice(
                m_host->window(),
                tr("Укажите адрес и порт сервера, например 192.168.0.5:%1 или [fe80::1]:%1.").arg(kDefaultGamePort));
        return;
    }
    SetLooking(false);
    m_netPlay->Join(NameToSend(), QString::fromStdString(address->Host), address->Port);
    emit Started();
}
