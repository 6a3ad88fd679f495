// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the main window that must stay inside a fixed room of the layout, with the fonts
// they are drawn in: fixed-size labels and buttons, and labels sized to their text inside a
// frame or picture. They are the first to spill out of the layout when fonts grow against it.

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

struct BoxedText {
    QString Text;
    QFont Font;
    // The room the text has, in twips relative to the text's container: a fixed-size control's
    // own box, or the part of the surrounding frame from where the label starts.
    QRect Room;
};

// Needs a QGuiApplication (the fonts are resolved against the font database).
QList<BoxedText> BoxedTexts();
