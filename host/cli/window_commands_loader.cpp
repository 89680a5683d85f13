// The window commands as swhost itself holds them: each opens the window part beside the
// program and runs the part's command of the same name.
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/cli/window_commands.h"

namespace {

int RunInWindowPart(const char* name, CommandContext& context) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string path =
        (ec ? std::filesystem::path(".") : self.parent_path()) / kWindowPartFile;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto entry =
        handle ? reinterpret_cast<WindowCommandEntry>(dlsym(handle, kWindowCommandEntry)) : nullptr;
    if (!entry) {
        const char* reason = dlerror();
        std::fprintf(stderr, "swhost %s: cannot load the windows: %s\n", name,
                     reason ? reason : "no window commands");
        return 1;
    }
    return entry(name, context);
}

}  // namespace

int RunEdit(CommandContext& context) { return RunInWindowPart("edit", context); }
int RunPreview(CommandContext& context) { return RunInWindowPart("preview", context); }
int RunControls(CommandContext& context) { return RunInWindowPart("controls", context); }
