// An X server of the test process's own (Xvfb), so that window tests run side by side: each
// process's windows, focus and simulated keys stay on its own screen. ctest asks for one with
// DAYLOOM_PRIVATE_DISPLAY=1; without it the tests use the display they are given ($DISPLAY).
#pragma once

#include <sys/types.h>

#include <string>

class PrivateDisplay {
public:
    // Whether this process is asked to run on a display of its own.
    static bool Wanted();

    PrivateDisplay() = default;
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // Starts Xvfb with a screen of size ("1280x1024", 24 bits) on the first free display
    // number, waits until it takes connections and points $DISPLAY at it; false with the reason
    // in error() when it cannot. The server ends with this object, or with the process should
    // it die first.
    bool Start(const std::string& size = "1280x1024");
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = 0;
    std::string error_;
};
