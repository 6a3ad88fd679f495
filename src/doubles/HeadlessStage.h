// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GameStage.h"
#include "ManualTimer.h"
#include "TimeBarModel.h"

// A stage that owns manual timers and a pixel-free time bar.
struct HeadlessStage : GameStage {
    ManualTimer Timer1Model;
    ManualTimer Timer2Model;
    TimeBarModel Bar;
    HeadlessStage() {
        Timer1 = &Timer1Model;
        Timer2 = &Timer2Model;
        prbTime = &Bar;
    }
    HeadlessStage(const HeadlessStage&) = delete;
    HeadlessStage& operator=(const HeadlessStage&) = delete;
};
