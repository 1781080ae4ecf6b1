#include "UnitFileCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWidget>

#include "UnitMessages.h"
#include "game/UnitGame.h"
#include "game/UnitMapFile.h"
#include "game/UnitSavedGame.h"
#include "platform/ShellFolders.h"

namespace {

QString MapFilter()
{
    return QCoreApplication::translate("TFileCommands", "Карты (*.dvm)");
}

void Notice(QWidget* parent, const QString& text)
{
    Messages::Notice(parent, text);
}

bool Question(QWidget* parent, const QString& text)
{
    return Messages::Question(parent, text);
}

QString BoardText(TSavedBoard board)
{
    switch (board) {
    case TSavedBoard::Pirate:
        return QCoreApplication::translate("TFileCommands", " (поле Пирата)");
    case TSavedBoard::Player:
        return QCoreApplication::translate("TFileCommands", " (поле игрока)");
    case TSavedBoard::None:
        break;
    }
    return {};
}

} // namespace

TFileCommands::TFileCommands(TGame& game, QWidget& window, const TShellPaths& paths)
    : m_game(game)
    , m_window(window)
    , m_paths(paths)
{
}

QString TFileCommands::FaultText(TFileError error)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("TFileCommands", text); };
    switch (error) {
    case TFileError::None:
        return {};
    case TFileError::NotAMap:
        return tr("это не файл Карты");
    case TFileError::MapNotSavedGame:
        return tr("это файл карты, а не сохраненная игра");
    case TFileError::Truncated:
        return tr("файл короче, чем должен быть");
    case TFileError::TrailingBytes:
        return tr("в конце файла лишние данные");
    case TFileError::BadVariant:
        return tr("неизвестный вариант игры");
    case TFileError::BadSize:
        return tr("недопустимый размер поля");
    case TFileError::SizesDiffer:
        return tr("поля Пирата и игрока разного размера");
    case TFileError::BadFleet:
        return tr("недопустимый состав флота");
    case TFileError::NoPirateLayout:
        return tr("для такого флота не удается расставить корабли Пирата");
    case TFileError::BadCellCode:
        return tr("неизвестный код клетки");
    case TFileError::BadShips:
        return tr("корабли касаются друг друга или имеют неправильную форму");
    case TFileError::BadHalo:
        return tr("неверная разметка клеток вокруг кораблей");
    case TFileError::FleetMismatch:
        return tr("число кораблей не совпадает с составом флота");
    case TFileError::BadShots:
        return tr("выстрелы не согласуются с расстановкой кораблей");
    case TFileError::BadCounters:
        return tr("счетчики выстрелов и попаданий не совпадают с полем");
    case TFileError::BadLastHit:
        return tr("неверный признак попадания последним выстрелом");
    case TFileError::BadWounded:
        return tr("неверное состояние раненого корабля");
    case TFileError::PlayerBoardMark:
        return tr("на поле игрока стоят отметки или открытые корабли, какие бывают только на поле Пирата");
    case TFileError::UnfinishedShip:
        return tr("на поле игрока остался недобитый корабль, а Пират добивает каждый раненый корабль");
    case TFileError::RevealedInPlay:
        return tr("корабли Пирата открыты, хотя флот игрока еще не потоплен");
    case TFileError::NotRevealed:
        return tr("флот игрока потоплен, но корабли Пирата не открыты");
    case TFileError::BothFleetsSunk:
        return tr("потоплены оба флота");
    case TFileError::BadTurns:
        return tr("промахи игрока и Пирата не согласуются с очередностью ходов");
    }
    return tr("неизвестная ошибка");
}

void TFileCommands::SetFileNamePrompt(TFileNamePrompt* prompt)
{
    m_prompt = prompt ? prompt : &m_dialogPrompt;
}

QString TFileCommands::MapFileName(const QString& chosen)
{
    const QFileInfo info(chosen);
    QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    name += QStringLiteral(".dvm");
    const QString folder = chosen.left(chosen.size() - info.fileName().size());
    return folder + name;
}

QWidget* TFileCommands::DialogParent() const
{
    return m_window.isVisible() ? &m_window : nullptr;
}

QString TFileCommands::MapFolder() const
{
    // A folder that does not exist would be taken for a file name by the dialog.
    if (!m_mapFolder.isEmpty() && QFileInfo(m_mapFolder).isDir())
        return m_mapFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

bool TFileCommands::ReadWholeFile(const QString& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                                  QString& error) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    // One byte beyond the longest file of its kind is enough to call it too long.
    const QByteArray data = file.read(static_cast<qint64>(limit) + 1);
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    bytes.assign(data.begin(), data.end());
    return true;
}

bool TFileCommands::WriteWholeFile(const QString& path, std::span<const std::uint8_t> bytes, QString& error) const
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        error = tr("не удается создать папку ") + QDir::toNativeSeparators(folder);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

// ------------------------------------------------------------ saved game

void TFileCommands::SaveGameExecute()
{
    const QString question = tr("После сохранения игра будет закончена,") + QChar(13)
                             + QString(21, QLatin1Char(' ')) + tr("сохранить игру?");
    if (!Question(DialogParent(), question))
        return;

    TSavedGameError check;
    const std::vector<std::uint8_t> bytes = m_game.SaveGame(check);
    if (!check.Ok()) {
        Notice(DialogParent(), tr("Эту игру нельзя сохранить: ") + FaultText(check.Error)
                                   + BoardText(check.Board) + QLatin1Char('.'));
        return;
    }
    const QString path = m_paths.SavePath;
    QString error;
    if (!WriteWholeFile(path, bytes, error)) {
        Notice(DialogParent(), tr("Не удалось сохранить игру в файл\n")
                                   + QDir::toNativeSeparators(path) + QStringLiteral(":\n") + error);
        return; // the game goes on
    }
    emit GameSaved();
}

void TFileCommands::OpenGameExecute()
{
    const QString path = m_paths.SavePath;
    if (!QFileInfo(path).isFile()) {
        Notice(DialogParent(), tr("Нет сохраненных игр."));
        return;
    }
    std::vector<std::uint8_t> bytes;
    QString error;
    if (!ReadWholeFile(path, kSavedGameMaxBytes, bytes, error)) {
        Notice(DialogParent(), tr("Не удалось прочитать сохраненную игру из файла\n")
                                   + QDir::toNativeSeparators(path) + QStringLiteral(":\n") + error);
        return;
    }
    const TSavedGameError result = m_game.OpenGame(bytes);
    if (!result.Ok()) {
        Notice(DialogParent(), tr("Сохраненная игра повреждена и не может быть открыта:\n")
                                   + FaultText(result.Error) + BoardText(result.Board)
                                   + tr(".\nФайл оставлен без изменений."));
        return;
    }
    const bool removed = QFile::remove(path);
    emit BoardsChanged();
    if (!removed)
        Notice(DialogParent(), tr("Игра открыта, но файл сохраненной игры не удалось удалить:\n")
                                   + QDir::toNativeSeparators(path));
}

// ------------------------------------------------------------ maps

bool TFileCommands::SaveDialog1CanClose(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return true;
    return Question(DialogParent(), tr("Заменить существующий файл %1 ?").arg(QFileInfo(fileName).fileName()));
}

QString TFileCommands::AskMapNameToSave()
{
    TFileDialogRequest request{tr("Сохранение карты"), MapFilter(), true, MapFolder(), {}};
    for (;;) {
        const QString chosen = m_prompt->AskFileName(DialogParent(), request);
        if (chosen.isEmpty())
            return {};
        const QString name = MapFileName(chosen);
        m_mapFolder = QFileInfo(name).absolutePath();
        if (SaveDialog1CanClose(name))
            return name;
        request.Folder = m_mapFolder;
        request.Selected = name;
    }
}

void TFileCommands::SaveMapExecute()
{
    const QString name = AskMapNameToSave();
    if (name.isEmpty())
        return;
    TFileError fault = TFileError::None;
    const std::vector<std::uint8_t> bytes = m_game.SaveMap(fault);
    if (fault != TFileError::None) {
        Notice(DialogParent(), tr("Эту расстановку нельзя сохранить как карту: ") + FaultText(fault)
                                   + QLatin1Char('.'));
        return;
    }
    QString error;
    if (!WriteWholeFile(name, bytes, error))
        Notice(DialogParent(), tr("Не удалось записать карту в файл\n") + QDir::toNativeSeparators(name)
                                   + QStringLiteral(":\n") + error);
}

void TFileCommands::OpenMapExecute()
{
    TFileDialogRequest request{tr("Открытие карты"), MapFilter(), false, MapFolder(), {}};
    const QString name = m_prompt->AskFileName(DialogParent(), request);
    if (name.isEmpty())
        return;
    m_mapFolder = QFileInfo(name).absolutePath();

    std::vector<std::uint8_t> bytes;
    QString error;
    if (!ReadWholeFile(name, kMapFileMaxBytes, bytes, error)) {
        Notice(DialogParent(), tr("Не удалось открыть карту\n") + QDir::toNativeSeparators(name)
                                   + QStringLiteral(":\n") + error);
        return;
    }
    TMapFile map;
    const TFileError fault = ReadMapFile(bytes, map);
    if (fault == TFileError::NotAMap) {
        Notice(DialogParent(), tr("Это не файл Карты!"));
        return;
    }
    if (fault != TFileError::None) {
        Notice(DialogParent(), tr("Файл карты поврежден и не может быть открыт:\n") + FaultText(fault)
                                   + QLatin1Char('.'));
        return;
    }
    if (!m_game.OpenMap(map)) {
        Notice(DialogParent(), tr("Для этой карты не удается расставить флот компьютера."));
        return;
    }
    emit BoardsChanged();
}
