// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitCellNames.h"

QString TCellNames::Column(int column)
{
    // The letters of a paper board: the Russian one leaves out Ё, Й, Ъ, Ы and Ь.
    const QString letters = tr("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ");
    if (column < 1 || letters.isEmpty())
        return QString::number(column);
    const int n = static_cast<int>(letters.size());
    if (column <= n)
        return QString(letters[column - 1]);
    if (column <= n * (n + 1))
        return QString(letters[(column - 1) / n - 1]) + letters[(column - 1) % n];
    return QString::number(column);
}

QString TCellNames::Cell(int column, int row)
{
    return Column(column) + QString::number(row);
}

QString TCellNames::Result(TShotResult result)
{
    switch (result) {
    case TShotResult::Miss:
        return tr("мимо");
    case TShotResult::Wounded:
        return tr("ранил");
    case TShotResult::Sunk:
        return tr("убил");
    case TShotResult::Refused:
        break;
    }
    return {};
}

QString TCellNames::Shot(const QString& shooter, const TShotReport& shot)
{
    return tr("%1: %2 — %3").arg(shooter, Cell(shot.Cell.X, shot.Cell.Y), Result(shot.Result));
}
