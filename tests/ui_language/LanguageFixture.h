// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the language tests share: finding the captions a language cuts.
#include <QStringList>
#include <QWidget>

namespace languagetest {

// Every caption of `root` and its children that its widget cuts: a button or
// label whose text needs more room than the widget has. Returns "name: text" lines.
QStringList CutTexts(const QWidget* root);

} // namespace languagetest
