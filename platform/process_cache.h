// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>

#include <utility>

namespace platform {

// A container that lives for the whole run, one for each container type, and
// is emptied with the application object: what it holds (fonts, pixmaps,
// sizes measured in a style) belongs to that application's fonts, styles and
// platform, and must not outlive them.
template <typename Container>
Container& processCache()
{
    static Container container;
    static bool emptiedWithApplication = false;
    if (!std::exchange(emptiedWithApplication, true)) {
        qAddPostRoutine([] {
            container.clear();
            emptiedWithApplication = false;
        });
    }
    return container;
}

} // namespace platform
