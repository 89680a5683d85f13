// Ports on 127.0.0.1 for the servers swhost starts for a while (PHP's, its own serve).
#pragma once

// A port on 127.0.0.1 that nothing listens on at this moment; 0 when none could be had.
int FreeLoopbackPort();

// True when something on 127.0.0.1 accepts a connection on port.
bool LoopbackAccepts(int port);
