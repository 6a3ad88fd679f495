// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first-frame hook of the start-up probes (FirstFrameHook.cpp).

namespace perf {

// True once the probe has written its frame line.
bool FirstFrameReported();

} // namespace perf
