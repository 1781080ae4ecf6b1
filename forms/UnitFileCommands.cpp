// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitFileCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

#include "game/UnitGame.h"
#include "game/UnitMapFile.h"
#include "game/UnitSavedGame.h"
#include "messages/UnitMessages.h"
#include "platform/SafeFile.h"
#include "platform/ShellFolders.h"

namespace {

QString MapFilter()
{
    // The context is spelled out because a free function has no tr() of its own; it must stay the
    // class name so that the text is looked up beside the class's other texts.
    return QCoreApplication::translate("TFileCommands", "Карты (*.dvm)");
}

QByteArray Bytes(std::span<const std::uint8_t> bytes)
{
    // This QByteArray constructor makes a deep copy, so the result does not depend on the lifetime
    // of the span.
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// One byte more than the longest file of a kind is enough to call a file too long.
SafeFile::ReadResult ReadUpTo(const QString& path, std::size_t limit)
{
    return SafeFile::Read(path, static_cast<qint64>(limit) + 1);
}

// The texts begin with a blank because they are appended straight after a fault text; None gives
// an empty string, so callers append the result without testing it.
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

TFileCommands::TFileCommands(TGame& game, QWidget& window, const TShellPaths& paths, TFileNamePrompt& prompt)
    : m_game(game)
    , m_window(window)
    , m_paths(paths)
    , m_prompt(prompt)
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
    case TFileError::UnclearedBand:
        return tr("на поле игрока вокруг потопленного корабля остались неоткрытые клетки, а Пират открывает их сам");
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

// Puts .dvm in place of the last extension, or adds it where there is none: "/maps/a.txt" becomes
// "/maps/a.dvm", and "fleet.v2" becomes "fleet.dvm". Only the name is searched for a dot, so dots
// in folder names stay.
QString TFileCommands::MapFileName(const QString& chosen)
{
    const QFileInfo info(chosen);
    QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    name += QStringLiteral(".dvm");
    // Cutting the name off by its length keeps the folder as it was written, separator included:
    // "/maps/a.txt" has 11 characters, its name 5, and the first 6 are "/maps/".
    const QString folder = chosen.left(chosen.size() - info.fileName().size());
    return folder + name;
}

// Prefers the folder of the last map chosen, for saving or opening alike, then the documents
// folder, then the home folder.
QString TFileCommands::MapFolder() const
{
    // A folder that does not exist would be taken for a file name by the dialog.
    if (!m_mapFolder.isEmpty() && QFileInfo(m_mapFolder).isDir())
        return m_mapFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation may name a folder that has not been created, hence the test.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// ------------------------------------------------------------ saved game

void TFileCommands::SaveGameExecute()
{
    const QString question = tr("После сохранения игра будет закончена,") + QChar(13) + QString(21, QLatin1Char(' ')) +
        tr("сохранить игру?");
    if (!Messages::Question(Messages::Over(m_window), question))
        return;

    TSavedGameError check;
    const std::vector<std::uint8_t> bytes = m_game.SaveGame(check);
    if (!check.Ok()) {
        Messages::Notice(Messages::Over(m_window),
                         tr("Эту игру нельзя сохранить: ") + FaultText(check.Error) + BoardText(check.Board) +
                             QLatin1Char('.'));
        return;
    }
    const QString path = m_paths.SavePath;
    if (path.isEmpty()) {
        Messages::Notice(Messages::Over(m_window),
                         tr("Не удалось сохранить игру: неизвестно, где хранить сохраненную игру.\n"
                            "Игра продолжается."));
        return;
    }
    if (const SafeFile::Result written = SafeFile::Write(path, Bytes(bytes)); !written.Ok()) {
        Messages::Notice(Messages::Over(m_window),
                         tr("Не удалось сохранить игру в файл\n%1:\n%2.\nФайл не изменен, игра продолжается.")
                             .arg(QDir::toNativeSeparators(path), written.error));
        return;
    }
    emit GameSaved();
}

void TFileCommands::OpenGameExecute()
{
    const QString path = m_paths.SavePath;
    // Decided on the opened file itself: whatever stands at the name is
    // opened once, without waiting, and only a regular file is read.
    const SafeFile::ReadResult read = ReadUpTo(path, kSavedGameMaxBytes);
    if (read.status == SafeFile::Status::Missing) {
        Messages::Notice(Messages::Over(m_window), tr("Нет сохраненных игр."));
        return;
    }
    if (!read.Ok()) {
        Messages::Notice(Messages::Over(m_window),
                         tr("Не удалось прочитать сохраненную игру из файла\n%1:\n%2.")
                             .arg(QDir::toNativeSeparators(path), read.error));
        return;
    }
    const std::vector<std::uint8_t> bytes(read.bytes.begin(), read.bytes.end());
    const TSavedGameError result = m_game.OpenGame(bytes);
    if (!result.Ok()) {
        Messages::Notice(Messages::Over(m_window),
                         tr("Сохраненная игра повреждена и не может быть открыта:\n") + FaultText(result.Error) +
                             BoardText(result.Board) + tr(".\nФайл оставлен без изменений."));
        return;
    }
    const bool removed = QFile::remove(path);
    emit BoardsChanged();
    if (!removed)
        Messages::Notice(Messages::Over(m_window),
                         tr("Игра открыта, но файл сохраненной игры не удалось удалить:\n") +
                             QDir::toNativeSeparators(path));
}

// ------------------------------------------------------------ maps

bool TFileCommands::SaveDialog1CanClose(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return true;
    return Messages::Question(Messages::Over(m_window),
                              tr("Заменить существующий файл %1 ?").arg(QFileInfo(fileName).fileName()));
}

QString TFileCommands::AskMapNameToSave()
{
    TFileDialogRequest request{tr("Сохранение карты"), MapFilter(), true, MapFolder(), {}};
    for (;;) {
        const QString chosen = m_prompt.AskFileName(Messages::Over(m_window), request);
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
        Messages::Notice(Messages::Over(m_window),
                         tr("Эту расстановку нельзя сохранить как карту: ") + FaultText(fault) + QLatin1Char('.'));
        return;
    }
    if (const SafeFile::Result written = SafeFile::Write(name, Bytes(bytes)); !written.Ok())
        Messages::Notice(Messages::Over(m_window),
                         tr("Не удалось записать карту в файл\n%1:\n%2.\nФайл не изменен.")
                             .arg(QDir::toNativeSeparators(name), written.error));
}

void TFileCommands::OpenMapExecute()
{
    TFileDialogRequest request{tr("Открытие карты"), MapFilter(), false, MapFolder(), {}};
    const QString name = m_prompt.AskFileName(Messages::Over(m_window), request);
    if (name.isEmpty())
        return;
    m_mapFolder = QFileInfo(name).absolutePath();

    const SafeFile::ReadResult read = ReadUpTo(name, kMapFileMaxBytes);
    if (!read.Ok()) {
        Messages::Notice(Messages::Over(m_window),
                         tr("Не удалось открыть карту\n%1:\n%2.").arg(QDir::toNativeSeparators(name), read.error));
        return;
    }
    const std::vector<std::uint8_t> bytes(read.bytes.begin(), read.bytes.end());
    TMapFile map;
    const TFileError fault = ReadMapFile(bytes, map);
    if (fault == TFileError::NotAMap) {
        Messages::Notice(Messages::Over(m_window), tr("Это не файл Карты!"));
        return;
    }
    if (fault != TFileError::None) {
        Messages::Notice(Messages::Over(m_window),
                         tr("Файл карты поврежден и не может быть открыт:\n") + FaultText(fault) + QLatin1Char('.'));
        return;
    }
    if (!m_game.OpenMap(map)) {
        Messages::Notice(Messages::Over(m_window), tr("Для этой карты не удается расставить флот компьютера."));
        return;
    }
    emit BoardsChanged();
}
