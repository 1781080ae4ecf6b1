// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

#include "UnitSoundOutput.h"

class TModuleSource;
struct TPreferences;

// TModuleSound: the main window's sound output. It loads the sound module the
// first time a sound is asked for and hands every sound to it; where the
// module is missing or does not load, the game carries on silent.
class TModuleSound : public TSoundOutput
{
public:
    // The module is looked for in `modules`; both must outlive the sound.
    TModuleSound(const TPreferences& preferences, const TModuleSource& modules);
    ~TModuleSound() override;

    void PlayGameSound(TSoundCode code) override;

    TSoundOutput* Output() const { return m_output.get(); } // null until loaded, or without the module
    QString Problem() const { return m_problem; }           // why there is no sound; empty while there is

private:
    void Load();

    const TPreferences& m_preferences;
    const TModuleSource& m_modules;
    std::unique_ptr<TSoundOutput> m_output;
    bool m_tried = false;
    QString m_problem;
};
