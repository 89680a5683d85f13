// CBoundPage: a page of the calendar's property sheet whose settings are a list of bindings
// (ui/page_bindings.h). It holds the copies the table gives its page, and walks the list to
// make the controls of their own classes, fill the lists, exchange every bound control with
// its copy and follow the font lists.
//
// The list is checked when the page is made: a setting of the page without a binding, a
// binding of another page's setting or of the wrong kind throws std::logic_error at once.
#pragma once

#include <span>
#include <variant>
#include <vector>

#include "ui/help_page.h"
#include "ui/page_bindings.h"
#include "ui/setting_copies.h"

class CBoundPage : public CHelpPage {
public:
    CBoundPage(int templateId, SettingPage page, std::span<const PageBinding> bindings);

    SettingCopies copies;

protected:
    // Fills the lists, loads every control, selects the font lists' values and follows them.
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    struct Bound {
        const PageBinding* binding;
        const Setting* setting;
        std::variant<std::monostate, int*, unsigned*, CString*> copy;
    };
    std::vector<Bound> bound_;

    void Fill(const Bound& bound);
    void SelectAndFollow(const Bound& bound);
};
