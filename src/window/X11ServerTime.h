// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The X server's clock, the one it stamps every key and click with: an event stamped before a
// moment read here happened before that moment, however late the program hears of it.

#include <cstdint>
#include <optional>

namespace X11ServerTime {

// The server's time now, in its milliseconds (a round trip on a connection of its own, so no
// event of the program's is taken); nothing when the program does not run on X11.
std::optional<uint32_t> Now();

// Whether an event stamped `stamp` happened before `moment`; the server's clock wraps after
// about 49 days.
inline bool Before(uint64_t stamp, uint32_t moment) {
    return int32_t(uint32_t(stamp) - moment) < 0;
}

} // namespace X11ServerTime
