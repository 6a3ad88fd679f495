#include "ScoreFormat.h"

ScoreFormat::ScoreFormat(QLocale locale) : locale_(std::move(locale)) {
    // Qt's C locale leaves out the group separator by default; the score is always grouped.
    locale_.setNumberOptions(locale_.numberOptions() & ~QLocale::OmitGroupSeparator);
}

int32_t ScoreFormat::Parse(const QString& caption, int32_t fallback) const {
    bool ok = false;
    const int32_t value = locale_.toInt(caption.trimmed(), &ok);
    if (ok) return value;
    const int32_t plain = caption.trimmed().toInt(&ok);
    return ok ? plain : fallback;
}
