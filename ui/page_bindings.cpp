/*
 * Checks a page's bindings in two passes: each binding on its own, then each of the page's rows
 * for exactly one binding. The first fault throws, so later ones go unreported.
 */
#include "ui/page_bindings.h"

#include <stdexcept>
#include <string>
#include <string_view>

void CheckPageBindings(std::span<const Setting> table, SettingPage page,
                       std::span<const PageBinding> bindings) {
    auto fault = [](const std::string& what) { throw std::logic_error("page bindings: " + what); };
    for (const PageBinding& binding : bindings) {
        const Setting* setting = FindSetting(table, binding.setting);
        if (!setting || setting->page != page)
            fault(std::string(binding.setting) + " is no setting of this page");
        // None and control 0 go together; either one without the other is a fault.
        if ((binding.exchange == Exchange::None) != (binding.control == 0))
            fault(std::string(binding.setting) +
                  (binding.control ? " has a control but no exchange" : " has no control"));
    }
    // Only this pass can find a row that is missing or bound twice.
    for (const Setting& setting : table) {
        if (setting.page != page) continue;
        int count = 0;
        for (const PageBinding& binding : bindings)
            if (std::string_view(binding.setting) == setting.name) ++count;
        if (count != 1)
            fault(std::string(setting.name) + (count ? " is bound twice" : " is not bound"));
    }
}
