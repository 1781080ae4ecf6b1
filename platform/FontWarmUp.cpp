// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontWarmUp.h"

#include <dlfcn.h>

#include <system_error>

TFontWarmUp::TFontWarmUp()
    : TFontWarmUp(FontConfigInit())
{
}

TFontWarmUp::TFontWarmUp(TWork work)
{
    if (!work)
        return;
    try {
        m_thread = std::thread(std::move(work));
    } catch (const std::system_error&) {
        // No thread to be had: the toolkit reads the configuration itself, later.
    }
}

TFontWarmUp::~TFontWarmUp()
{
    Wait();
}

void TFontWarmUp::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

TFontWarmUp::TWork TFontWarmUp::FontConfigInit()
{
    // The toolkit's text library links the font library, so it is in the
    // process before main runs; looked up, not linked, it is never loaded
    // for this alone. Its set-up may run on any thread, and once done every
    // later call returns at once.
    using TFcInit = int (*)();
    void* symbol = dlsym(RTLD_DEFAULT, "FcInit");
    if (!symbol)
        return {};
    auto init = reinterpret_cast<TFcInit>(symbol);
    return [init] { init(); };
}
