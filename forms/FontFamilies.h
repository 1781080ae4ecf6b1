// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// InstalledFamilies: of the wanted font families, in their order, the ones
// this system has. For every family it lacks the toolkit searches the
// system's substitutes before it tries the next one, which costs more than
// drawing the text; without those families the same face is chosen. Where the
// system has none of them all are kept, and the toolkit substitutes its own.
QStringList InstalledFamilies(const QStringList& wanted);

// MS Sans Serif, the small sans of the program's windows, then faces of its widths
// for where it is missing (Liberation Sans has the same widths on Linux);
// `first` names another face to come first (e.g. "Small Fonts").
QStringList SmallSansFamilies(const QString& first = QStringLiteral("MS Sans Serif"));
