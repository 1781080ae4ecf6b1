// SPDX-License-Identifier: GPL-3.0-or-later
#include "NetModule.h"

#include <QtGlobal>

#include "forms/UnitNetPage.h"
#include "forms/UnitNetPlay.h"

namespace {

class TNetModuleTable final : public TNetModule
{
public:
    TNetPlay* CreateNetPlay(TGame& game, QObject* parent, const TNetPlayHandlers& handlers) const override
    {
        auto* play = new TNetPlay(game, parent);
        if (handlers.RulesQuestion)
            play->SetRulesQuestion(handlers.RulesQuestion);
        QObject* context = parent ? parent : play;
        if (handlers.BoardsReady)
            QObject::connect(play, &TNetPlay::boardsReady, context, handlers.BoardsReady);
        if (handlers.Report)
            QObject::connect(play, &TNetPlay::report, context, handlers.Report);
        if (handlers.StatusChanged)
            QObject::connect(play, &TNetPlay::statusChanged, context, handlers.StatusChanged);
        if (handlers.Finished)
            QObject::connect(play, &TNetPlay::finished, context, handlers.Finished);
        return play;
    }
    void Leave(TNetPlay& play) const override { play.Leave(); }
    void Abandon(TNetPlay& play, QObject* listener) const override
    {
        play.disconnect(listener);
        play.Leave();
    }
    QString PeerName(const TNetPlay& play) const override { return play.PeerName(); }
    bool MyTurn(const TNetPlay& play) const override { return play.MyTurn(); }

    TNetPage* CreateNetPage(QWidget* panel, QLineEdit* host, TNetPlay* play, QObject* parent,
                            const std::function<void()>& started) const override
    {
        auto* page = new TNetPage(panel, host, play, parent);
        if (started)
            QObject::connect(page, &TNetPage::started, parent ? parent : page, started);
        return page;
    }
    void SetLooking(TNetPage& page, bool looking) const override { page.SetLooking(looking); }
};

} // namespace

extern "C" Q_DECL_EXPORT const TNetModule* ShtormalNetModule()
{
    static const TNetModuleTable table;
    return &table;
}
