// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScoreFormat.h"

ScoreFormat::ScoreFormat(QLocale locale) : locale_(std::move(locale)) {
    // Qt's C locale leaves out the group separator by default; the score is always grouped.
    locale_.setNumberOptions(locale_.numberOptions() & ~QLocale::OmitGroupSeparator);
}
