// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayStateLabels.h"

#include "LevelTable.h"
#include "PlayStateTexts.h"

#include <QLabel>

// Fills labels it only refers to, so both must outlive it; the constructor sets them through the
// same two methods later calls use.
PlayStateLabels::PlayStateLabels(QLabel& state, QLabel& level) : state_(state), level_(level) {
    ShowState(PlayState::State::NoGame);
    ShowLevel(0);
}

void PlayStateLabels::ShowState(PlayState::State state) {
    const QString caption = PlayStateTexts::Caption(state);
    state_.setText(caption);
    // Playing, for example, has an empty caption, which hides the label.
    state_.setVisible(!caption.isEmpty());
}

void PlayStateLabels::ShowLevel(int level) {
    // A number IsLevel rejects never indexes LevelTable; the previous name stays.
    if (IsLevel(level)) level_.setText(QString::fromLatin1(LevelTable[level].Name));
}
