// The property sheet's copies of the settings: one per row of the settings table that names
// the page, so that what a page holds, and what goes back and forth between the calendar and
// the page, follows the table alone.
//
// A page binds its members to the copies by name once, when it is made:
//     CString& localFilePath = copies.Text("localFilePath");
// A name that is no row of this page, or a row of another kind, is a mistake of the page and
// throws std::logic_error at once, when the sheet is being made.
#pragma once

#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "core/settings_table.h"

class SettingCopies {
public:
    // One copy for each row of table whose page is page, with its kind's empty value.
    SettingCopies(std::span<const Setting> table, SettingPage page);
    SettingCopies(const SettingCopies&) = delete;
    SettingCopies& operator=(const SettingCopies&) = delete;

    // Every copy from the calendar's setting; lists as a whole.
    void CopyFrom(const CSitewrightExtension& calendar);
    // Every copy back into the calendar's setting.
    void CopyTo(CSitewrightExtension& calendar) const;

    // The copy of the named setting. The references stay valid as long as the copies live.
    int& Number(std::string_view name);  // Number and Flag settings
    unsigned& Color(std::string_view name);
    CString& Text(std::string_view name);
    CStringArray& List(std::string_view name);

    // The rows copied, in table order.
    std::vector<const Setting*> Rows() const;

private:
    using Value = std::variant<int, unsigned, CString, CStringArray>;
    struct Copy {
        const Setting* setting;
        Value value;
    };
    SettingPage page_;
    std::vector<Copy> copies_;

    template <typename T>
    T& Find(std::string_view name);
};
