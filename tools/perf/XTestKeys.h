// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Real key strokes through the X server (the XTEST extension), so a measured key press takes
// the whole way a player's does: X server, Qt's X connection and event reader, the event
// loop. The X libraries are loaded at run time, so the harness runs without them offscreen.

#include <memory>

class XTestKeys {
public:
    enum class Key { Left, Up, Right, Down, Space };

    // Connects to the display named (or $DISPLAY); null when there is no X server or no XTEST.
    static std::unique_ptr<XTestKeys> Open(const char* display = nullptr);
    ~XTestKeys();

    // Gives the keyboard focus to an X window, as a window manager would on a click.
    void Focus(unsigned long window);
    // Sends one key event and hands it to the server at once.
    void Send(Key key, bool press);

private:
    struct Api;
    explicit XTestKeys(std::unique_ptr<Api> api);
    std::unique_ptr<Api> api_;
};
