// SPDX-License-Identifier: GPL-3.0-or-later
// Every window's and box's caption as the window system shows it: exactly the
// program's own text, with nothing appended, and room for it in the title bar.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModalAnswer.h"
#include "StoreFixture.h"
#include "WindowServices.h"
#include "forms/About.h"
#include "forms/UnitEditor.h"
#include "forms/UnitLink.h"
#include "forms/UnitMain.h"
#include "forms/UnitOptionsGame.h"
#include "forms/UnitScore.h"
#include "game/UnitGameConfig.h"
#include "game/UnitRandom.h"
#include "platform/AppIdentity.h"
#include "platform/HallOfFame.h"
#include "platform/Preferences.h"
#include "platform/SettingsStore.h"

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)),
                                                            name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The caption that the X server holds for the window (_NET_WM_NAME).
QString ShownTitle(QWidget* window)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return QStringLiteral("<no X11>");
    xcb_connection_t* connection = x11->connection();
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()),
                                                              Atom(connection, "_NET_WM_NAME"),
                                                              Atom(connection, "UTF8_STRING"), 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        return QStringLiteral("<no reply>");
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

struct TShown
{
    std::string what;
    QString expected;
    QString shown;
    int width;
    bool framed;
};

class Titles : public testsupport::StoreFixture
{
protected:
    Titles()
        : StoreFixture("Tarvik.conf")
    {
    }

    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        SetAppIdentity();
        ASSERT_NO_FATAL_FAILURE(StoreFixture::SetUp());
        SkipFirstRun();
    }

    // Shows the window, waits until it is exposed and only then reads caption and width. A failed
    // ASSERT leaves just this method, so the test goes on with the next window. The window stays
    // open; hiding it is up to the caller.
    void Record(const std::string& what, QWidget* window, const QString& expected)
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << what;
        const bool framed = !(window->windowFlags() & Qt::FramelessWindowHint);
        m_shown.push_back({what, expected, ShownTitle(window), window->frameGeometry().width(), framed});
    }

    // Opens a modal box through `open` and records it while it is up.
    void RecordModal(const std::string& what, const QString& expected, const std::function<void()>& open)
    {
        // Set up before open() is called, because a modal box can hold open() until it is closed.
        // The handler therefore has to close the box itself, even when it was never exposed.
        testsupport::WhenModalAppears([this, what, expected](QWidget* modal) {
            if (QTest::qWaitForWindowExposed(modal))
                m_shown.push_back({what, expected, ShownTitle(modal), modal->frameGeometry().width(), true});
            // A message box with a No button is answered No; one without it falls through to the
            // second branch, as QMessageBox is a QDialog too, and is rejected.
            if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->button(QMessageBox::No))
                box->button(QMessageBox::No)->click();
            else if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        });
        // The handler adds one entry if the box was exposed, so an unchanged count means that
        // nothing was recorded.
        const std::size_t before = m_shown.size();
        open();
        EXPECT_EQ(m_shown.size(), before + 1) << what << " never showed";
    }

    void ExpectEachShownExactlyAndFitting()
    {
        // The application's font serves as the measure for the title bar's text: a caption 80
        // pixels wide needs a frame of at least 130.
        const QFontMetrics metrics(QApplication::font());
        for (const TShown& s : m_shown) {
            EXPECT_EQ(s.shown.toStdString(), s.expected.toStdString()) << s.what;
            // Room for the caption beside the title bar's buttons.
            if (s.framed) {
                EXPECT_GE(s.width, metrics.horizontalAdvance(s.expected) + 50) << s.what;
            }
        }
    }

    std::vector<TShown> m_shown;
};

} // namespace

TEST_F(Titles, EveryWindowShowsItsOwnCaptionOnly)
{
    testsupport::WindowServices services;
    TFormMain main(services.For(*m_store), 7);
    Record("main window", &main, QStringLiteral("Штормаль"));

    // The editor at its narrowest, over a 5 by 5 game.
    main.Config().ApplyVariant(Variant::Yunga, 10, 10);
    main.Action(TActionId::NewGame)->trigger();
    TFormEditor& editor = main.EnsureEditor();
    Record("editor", &editor, QStringLiteral("Редактор"));
    editor.hide();

    TGameConfig config;
    TPreferences preferences;
    TFormOptionsGame options(config, preferences, *m_store, nullptr);
    Record("options", &options, QStringLiteral("Параметры игры"));
    options.hide();
    TFormScore score(*m_store);
    Record("hall of fame", &score, QStringLiteral("Доска почета"));
    score.hide();
    TFormLink link(main.Paths());
    Record("shortcuts", &link, QStringLiteral("Ярлыки"));
    link.hide();
    RecordModal("about box", QStringLiteral("Штормаль"), [&] { ShowAboutBox(&main); });
    ExpectEachShownExactlyAndFitting();
}

TEST_F(Titles, EveryBoxShowsItsOwnCaptionOnlyAndHasRoomForIt)
{
    testsupport::WindowServices services;
    TFormMain main(services.For(*m_store), 7);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    RecordModal("exit question", QStringLiteral("Штормаль"), [&] { main.Action(TActionId::SysExit)->trigger(); });
    RecordModal("champion's name", QStringLiteral("Ваше имя, победитель!"),
                [&] { NewWin(&main, *m_store, Variant::Botsman, 3); });
    // The narrowest kind of box: a short notice.
    RecordModal("hall-of-fame notice", QStringLiteral("Штормаль"), [&] {
        ReportHallOfFameError(
            &main, THallOfFameError{THallOfFameError::TKind::WriteFailed, QStringLiteral("WinName1"), QString()});
    });
    ExpectEachShownExactlyAndFitting();
}
