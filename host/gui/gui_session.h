// The GUI of swhost, for the commands that open windows: a wx application named as the host
// names itself (its vendor name is the registry key name and its application name the
// profile name that the library's settings live under, ~/.config/Sitewright/swhost), started
// only by those commands, so every other command runs without a display.
#pragma once

#include <string>

class GuiSession {
public:
    // Starts the application; on failure error() says why (no display, or one that cannot
    // be opened).
    GuiSession();
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    std::string error_;
    bool started_ = false;
};

inline constexpr const char* kHostRegistryKey = "Sitewright";
inline constexpr const char* kHostProfileName = "swhost";
