// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private Wayland compositor for the tests of the game under Wayland: Weston's headless
// backend with its software renderer, on a socket in a runtime folder of its own, with its
// screenshot protocol open. Start it before the application object, then point Qt at it with
// PointQtAtIt().

#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class WestonFixture {
public:
    WestonFixture() = default;
    ~WestonFixture();
    WestonFixture(const WestonFixture&) = delete;
    WestonFixture& operator=(const WestonFixture&) = delete;

    // Whether weston and weston-screenshooter are installed; without them the suite skips.
    static bool Installed();
    // Starts the compositor (a second try after a failed first); false, with the reason and
    // the compositor's log in `why`, when it did not come up.
    bool Start(QString* why);
    // Sets the environment of this process so that Qt connects to the compositor natively.
    void PointQtAtIt() const;
    // What the compositor shows now, taken through its screenshot protocol; a null image, with
    // the reason in `why`, when that failed.
    QImage Screenshot(QString* why) const;

private:
    bool TryStart(QString* why);

    QTemporaryDir runtime_;
    QProcess server_;
};

// Where `part` appears pixel for pixel in `whole`, or (-1, -1).
QPoint FindIn(const QImage& whole, const QImage& part);
