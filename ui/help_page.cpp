/*
 * Opens the help document on PSN_HELP and returns the base page's own answer.
 */
#include "ui/help_page.h"

#include "ui/help_file.h"

int CHelpPage::OnNotify(int code) {
    if (code == PSN_HELP) OpenHelpFile();
    return CPropertyPage::OnNotify(code);
}
