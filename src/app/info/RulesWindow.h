// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens the one rules window beside the main window: created (and the rules file read) when it
// is not open, otherwise only moved back beside the main window and brought forward.

#include <QPointer>
#include <QRect>
#include <QString>

class QWidget;
class SoundSink;
class frmInfo;

class RulesWindow {
public:
    RulesWindow(QString programFolder, SoundSink* sound);

    void Open(QWidget* owner);
    // The open window, or null.
    frmInfo* Window() const;

    // Where the rules window's frame goes: its right edge 200 twips left of the owner's frame,
    // level with its top. When that lies off the left of the screen's area it goes as far right
    // of the owner instead, and when that does not fit either, against the screen's left edge;
    // never above the screen's top.
    static QPoint Beside(const QRect& ownerFrame, const QSize& frame, const QRect& screen);

private:
    QString programFolder_;
    SoundSink* sound_;
    QPointer<frmInfo> window_;
};
