// CWnd: a window as the host hands it to the library, in the manner of the host's class
// library: a wrapper of the window's handle that owns nothing. On this platform the handle is
// the toolkit's window object (a wxWindow*), so host and library, which share one toolkit,
// reach the same window through it.
#pragma once

using HWND = void*;

class CWnd {
public:
    explicit CWnd(HWND handle = nullptr) : handle_(handle) {}

    // The handle; null for no window.
    HWND GetSafeHwnd() const { return handle_; }

private:
    HWND handle_;
};
