// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Views of the generated art put together as the window will show it, doubled in size, for
// looking at the art while it is being drawn. Not part of the build's outputs.

#include <QString>

namespace art {

// Writes mockup-*.png into the folder; returns false when a file cannot be written.
bool writeMockups(const QString& folder);

} // namespace art
