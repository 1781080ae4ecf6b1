// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Stand-ins for the main window's seams: the victory screen, the sound
// output and the file-name prompt, each doing what the test tells it.
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "forms/UnitFileNamePrompt.h"
#include "sound/UnitSoundOutput.h"
#include "victory/UnitVictoryScreen.h"

namespace testsupport {

// Counts its showings and runs `onShow` at each.
class FakeVictoryScreen : public TVictoryScreen
{
public:
    void ShowVictory(QWidget*) override
    {
        ++shown;
        if (onShow)
            onShow();
    }
    int shown = 0;
    std::function<void()> onShow;
};

// Records the code of every sound asked for.
class RecordingSound : public TSoundOutput
{
public:
    void PlayGameSound(TSoundCode code) override { codes.push_back(static_cast<std::uint8_t>(code)); }
    std::vector<std::uint8_t> codes;
};

// Answers each file-name question with `answer`.
class ScriptedPrompt : public TFileNamePrompt
{
public:
    explicit ScriptedPrompt(std::function<QString(const TFileDialogRequest&)> answer)
        : m_answer(std::move(answer))
    {
    }
    QString AskFileName(QWidget*, const TFileDialogRequest& request) override { return m_answer(request); }

private:
    std::function<QString(const TFileDialogRequest&)> m_answer;
};

} // namespace testsupport
