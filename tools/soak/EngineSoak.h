// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Random games through the engine and the board display on a headless stage, the invariants
// checked after every step.

#include "SoakFigures.h"

#include <cstdint>

class Invariants;

SoakFigures RunEngineSoak(int64_t games, uint64_t seed, Invariants& invariants);
