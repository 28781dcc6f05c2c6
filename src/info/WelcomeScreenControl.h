#pragma once

#include <functional>

/// How the About dialog closes the welcome screen as it opens and brings it back on OK.
/// The main window supplies both; each does nothing when there is nothing to do.
struct WelcomeScreenControl
{
    std::function<void()> unload;
    std::function<void()> load;
};
