// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

#include "game/UnitGameReport.h"

// TCellNames: cells and shots in words, as on a paper board: the column's
// letter and the row's number ("Б7"). The grids' coordinates, the screen
// reader's cell names and the Pirate's shots all say them the same way.
class TCellNames
{
    Q_DECLARE_TR_FUNCTIONS(TCellNames)

public:
    // The letter of a 1-based column ("А" … "Я", in English "A" … "Z"); past
    // the alphabet two letters, as "АА", "АБ".
    static QString Column(int column);
    // A cell: "Б7".
    static QString Cell(int column, int row);
    // A shot as a screen reader hears it: "Пират: Б7 — ранил", `shooter` naming who fired.
    static QString Shot(const QString& shooter, const TShotReport& shot);
    // What a shot did, in one word: "мимо", "ранил", "убил"; empty for a refused one.
    static QString Result(TShotResult result);
};
