// Writing a file as a save does: a temporary beside it, flushed to the disk, renamed into
// place. The one write of both publish floors (started and in process), so they do the same.
#pragma once

#include <string>

// False when any step failed.
bool WriteFlushed(const std::string& path, const std::string& bytes);
