// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitModuleSound.h"

#include <QCoreApplication>

#include "SoundModule.h"
#include "platform/ModuleLibrary.h"

TModuleSound::TModuleSound(const TPreferences& preferences, const TModuleSource& modules)
    : m_preferences(preferences)
    , m_modules(modules)
{
}

TModuleSound::~TModuleSound() = default;

void TModuleSound::PlayGameSound(TSoundCode code)
{
    if (!m_tried)
        Load();
    if (m_output)
        m_output->PlayGameSound(code);
}

void TModuleSound::Load()
{
    m_tried = true;
    const auto create = reinterpret_cast<TCreateSound>(
        m_modules.Find(QStringLiteral(SHTORMAL_SOUND_MODULE), SHTORMAL_SOUND_FACTORY, &m_problem));
    if (create)
        m_output.reset(create(m_preferences));
    if (m_output) {
        m_problem.clear();
        return;
    }
    if (m_problem.isEmpty())
        m_problem = QCoreApplication::translate("TModuleSound", "модуль звука не отвечает.");
    qWarning("%s", qUtf8Printable(QCoreApplication::translate("TModuleSound", "Звука не будет: %1").arg(m_problem)));
}
