// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sleeper.h"

#include <chrono>
#include <thread>

// Blocks at least this long; the calling thread handles no events meanwhile.
void ThreadSleeper::Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
