// Files the calendar writes into the published site. Paths use "/" between folders.
#pragma once

#include "platform/cstring.h"

// Writes the library resource (type, name) as the file `folder`/`name`, with trailing "/" of
// folder dropped and the name lower-cased. The write goes through a temporary file, so a
// failed publish leaves the old file or none, never a part. 1 when written or when there is
// no such resource (nothing to write); 0 when the file could not be written.
int WriteResourceFile(const char16_t* name, const char16_t* type, const char16_t* folder);

// Creates every missing folder along path ("/"-separated). Nonzero when this call created
// the last folder; zero when it existed already or could not be created.
int CreateFolderPath(const char16_t* path);
