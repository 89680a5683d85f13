// The question swhost's page editor asks when the property sheet was confirmed on settings
// that bring warnings: the report's lines, and whether to go back to the sheet (which opens on
// what was typed), keep the settings, or cancel every change.
#pragma once

#include <string>
#include <vector>

class CWnd;

enum class WarningsAnswer { GoBack, Keep, Cancel };

// Modal over parent; needs a GUI application (GuiSession).
WarningsAnswer AskAboutWarnings(CWnd& parent, const std::vector<std::string>& warnings);
