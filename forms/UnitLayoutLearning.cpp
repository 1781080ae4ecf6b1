// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitLayoutLearning.h"

#include "game/UnitGame.h"
#include "game/UnitLayout.h"
#include "game/UnitLayoutLearner.h"
#include "platform/LayoutMemory.h"

TLayoutLearning::TLayoutLearning(TGame& game, SettingsStore& store)
    : m_game(game)
    , m_store(store)
{
}

TLayoutLearning::~TLayoutLearning() = default;

void TLayoutLearning::UpdatePrior()
{
    m_game.SetLayoutPrior(Learner().Prior());
}

void TLayoutLearning::Reload()
{
    m_learner.reset();
    UpdatePrior();
}

void TLayoutLearning::Remember(const TPirat& playerBoard)
{
    const TLayout layout = LayoutOf(playerBoard);
    if (!layout.ships.empty() && TLayoutMemory(m_store).Remember(layout)) {
        if (m_learner && m_learner->SizeX() == layout.sizeX && m_learner->SizeY() == layout.sizeY)
            m_learner->Remember(layout);
        UpdatePrior();
    }
}

TLayoutLearner& TLayoutLearning::Learner()
{
    const TGameConfig& config = m_game.Config();
    const int sizeX = config.BoardSizeX, sizeY = config.BoardSizeY;
    if (!m_learner || m_learner->SizeX() != sizeX || m_learner->SizeY() != sizeY ||
        m_learner->Plan() != TLayoutLearner(sizeX, sizeY, config.FleetPlan).Plan())
        m_learner = std::make_unique<TLayoutLearner>(TLayoutMemory(m_store).Learner(sizeX, sizeY, config.FleetPlan));
    return *m_learner;
}
