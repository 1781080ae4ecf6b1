// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The interface language for one test: whatever a test switches to, the
// next one starts in Russian again, as a fresh program would.
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/Language.h"

namespace languagetest {

class RussianAfterwards : public ::testing::Test
{
protected:
    void TearDown() override { Language::Apply(Language::TLanguage::Russian); }
};

// Every caption of `root` and its children that its widget cuts: a button or
// label whose text needs more room than the widget has. Returns "name: text" lines.
QStringList CutTexts(const QWidget* root);

} // namespace languagetest
