// The pieces of the server-side PHP blocks; AppendServerEvents (server_events.h) joins them.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/cstring.h"

class CSitewrightExtension;

// Appends each line followed by CR LF.
void AppendLines(CString& script, std::initializer_list<std::u16string_view> lines);

// The readers: each starts after "<?php" and leaves the events in the PHP array `$events`.
void AppendCsvReader(const CSitewrightExtension& calendar, CString& script);
void AppendMySqlReader(const CSitewrightExtension& calendar, CString& script);
void AppendJsonReader(const CSitewrightExtension& calendar, CString& script);

// Shared by every reader: drops empty colours and links and links with a script scheme,
// encodes `$events` so that it cannot leave the script element, and prints it as `events`.
void AppendServerTail(CString& script);
