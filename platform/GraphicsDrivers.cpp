// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphicsDrivers.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#endif

void KeepGraphicsDriversLoaded()
{
#if defined(Q_OS_LINUX)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}
