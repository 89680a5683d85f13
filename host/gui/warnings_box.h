// The question swhost's page editor asks when the property sheet was confirmed on settings
// that bring warnings: the report's lines, and whether to go back to the sheet, keep the
// settings, or cancel every change. A message box of a message box's width, over the sheet,
// which stays behind it: the text is wrapped (host/gui/warnings_text.h), and scrolls when the
// warnings are many.
#pragma once

#include <string>
#include <vector>

class wxWindow;

enum class WarningsAnswer { GoBack, Keep, Cancel };

// Modal over parent (the sheet), centred on it; needs a GUI application (GuiSession).
WarningsAnswer AskAboutWarnings(wxWindow* parent, const std::vector<std::string>& warnings);

// The box's title, by which a user (and a test) finds it.
inline constexpr const char* kWarningsBoxTitle = "Dayloom warnings";
