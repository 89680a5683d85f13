// The standard command ids: the buttons that end dialogs and message boxes.
#pragma once

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDHELP = 9;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
