// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Watches a bar: every paint it receives and every property-changed notification it emits,
// in the order they happen, as "paint" or the property's name.

#include "ProgBar.h"

#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QVariant>

class BarProbe : public QObject {
public:
    explicit BarProbe(ProgBar& bar) {
        bar.installEventFilter(this);
        // Passing this as context ends the connection with the probe, so the lambda cannot write
        // to a destroyed log.
        connect(&bar, &ProgBar::PropertyChanged, this,
                [this](const QString& name) { log << name; });
    }

    QStringList log;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Logged before the bar itself handles the event, as filters run first.
        if (event->type() == QEvent::Paint) log << QStringLiteral("paint");
        // False passes the event on; true would stop the bar from painting.
        return false;
    }
};

// Calls the setter of the named property with the given argument; false if the setter refused.
inline bool ApplySetter(ProgBar& bar, const QString& name, const QVariant& arg) {
    // Names match exactly, including case. Percent is narrowed to eight bits, so 300 arrives as
    // 44.
    if (name == "WaitForSound")
        bar.SetWaitForSound(arg.toBool());
    else if (name == "BarStyle")
        bar.SetBarStyle(arg.toInt());
    else if (name == "VerticalText")
        bar.SetVerticalText(arg.toBool());
    else if (name == "FontColour")
        bar.SetFontColour(arg.toUInt());
    else if (name == "BorderStyle")
        bar.SetBorderStyle(arg.toInt());
    else if (name == "BarStartColour")
        bar.SetBarStartColour(arg.toUInt());
    else if (name == "BarEndColour")
        bar.SetBarEndColour(arg.toUInt());
    else if (name == "BackColour")
        bar.SetBackColour(arg.toUInt());
    else if (name == "Value")
        return bar.SetValue(arg.toInt());
    else if (name == "Min")
        return bar.SetMin(arg.toInt());
    else if (name == "ShowValue")
        bar.SetShowValue(arg.toBool());
    else if (name == "ShowPercent")
        bar.SetShowPercent(arg.toBool());
    else if (name == "ShowMessage")
        bar.SetShowMessage(arg.toBool());
    else if (name == "Percent")
        return bar.SetPercent(static_cast<std::uint8_t>(arg.toUInt()));
    else if (name == "Message")
        bar.SetMessage(arg.toString());
    else if (name == "Max")
        return bar.SetMax(arg.toInt());
    else if (name == "FillDirection")
        bar.SetFillDirection(arg.toInt());
    else
        qFatal("no setter %s", qPrintable(name));
    // Reached after setters whose result is not returned above; they count as accepted.
    return true;
}
