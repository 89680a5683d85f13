// The file path of a loaded module (the library or program holding an address).
#pragma once

#include "platform/cstring.h"

// Path of the module that contains the given code or data address; empty if unknown.
CString GetModuleFilePath(const void* addressInModule);
