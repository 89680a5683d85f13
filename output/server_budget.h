// What the PHP of a calendar whose events are read on the web server may spend on one visit,
// chosen to hold on a small host: php-fpm's defaults (memory_limit 128M, max_execution_time
// 30 s of processor time) and the 60 s nginx waits for php-fpm. The generated PHP takes these
// values as arguments; swhost's report (which compiles this header) and the guide name them.
#pragma once

#include <string>

// Reading stops after this many events of one calendar, after this many seconds, or once PHP
// uses more than this share of its memory_limit; the calendar then shows the events read and
// a line above it that says some could not be loaded (PageWord::SomeEventsMissing).
inline constexpr int kServerEventLimit = 150000;
inline constexpr int kServerReadSeconds = 20;
inline constexpr int kServerMemoryPercent = 50;

// The MySQL server must take the connection within kMySqlConnectSeconds and answer each read
// within kMySqlReadSeconds.
inline constexpr int kMySqlConnectSeconds = 5;
inline constexpr int kMySqlReadSeconds = 10;

// The feed relay: its time limit (seconds, also the longest a visitor waits when there is no
// copy yet), its size limit (bytes), how long a copy is served as it is (seconds; an older
// copy is served at once while one visit renews it) and how long a failed fetch is
// remembered, in which nobody asks the feed again (seconds).
inline constexpr int kFeedTimeLimit = 8;
inline constexpr int kFeedSizeLimit = 5 * 1024 * 1024;
inline constexpr int kFeedCacheSeconds = 300;
inline constexpr int kFeedRetrySeconds = 60;

// The reading budget in words: "at most 150,000 events, 20 seconds and 50% of PHP's
// memory_limit (64 MB of a host's default 128M)".
inline std::string ServerBudgetText() {
    std::string events = std::to_string(kServerEventLimit);
    for (int at = static_cast<int>(events.size()) - 3; at > 0; at -= 3)
        events.insert(static_cast<size_t>(at), ",");
    return "at most " + events + " events, " + std::to_string(kServerReadSeconds) +
           " seconds and " + std::to_string(kServerMemoryPercent) + "% of PHP's memory_limit (" +
           std::to_string(128 * kServerMemoryPercent / 100) + " MB of a host's default 128M)";
}
