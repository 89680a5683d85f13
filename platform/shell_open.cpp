#include "platform/shell_open.h"

#include <stdlib.h>

CString DocumentOpenCommand() {
    const char* command = getenv("DAYLOOM_OPEN_COMMAND");
    return CString::FromUtf8(command && *command ? command : "xdg-open");
}
