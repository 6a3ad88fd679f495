// SPDX-License-Identifier: GPL-3.0-or-later
#include "XTestKeys.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

// The libraries, the functions looked up in them and the connection, released together. Members
// stay null until obtained, so a half-filled Api can be destroyed at any stage of Open.
struct XTestKeys::Api {
    void* x11 = nullptr;
    void* xtst = nullptr;
    Display* display = nullptr;
    Display* (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(Display*) = nullptr;
    KeyCode (*KeysymToKeycode)(Display*, KeySym) = nullptr;
    int (*Flush)(Display*) = nullptr;
    int (*Sync)(Display*, Bool) = nullptr;
    int (*SetInputFocus)(Display*, Window, int, Time) = nullptr;
    Bool (*QueryExtension)(Display*, int*, int*, int*, int*) = nullptr;
    int (*FakeKeyEvent)(Display*, unsigned int, Bool, unsigned long) = nullptr;

    ~Api() {
        // The connection goes first, because CloseDisplay points into libX11 and must not be
        // called once that library is unloaded.
        if (display && CloseDisplay) CloseDisplay(display);
        if (xtst) dlclose(xtst);
        if (x11) dlclose(x11);
    }
};

namespace {
// Takes the function type from the member it fills, and returns false for a missing symbol so that
// Open can chain the lookups and stop at the first failure.
template <typename F> bool Bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}
} // namespace

// Each early return destroys the Api, which undoes exactly the steps that had succeeded.
std::unique_ptr<XTestKeys> XTestKeys::Open(const char* displayName) {
    auto api = std::make_unique<Api>();
    api->x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    api->xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!api->x11 || !api->xtst) return nullptr;
    const bool bound = Bind(api->x11, "XOpenDisplay", api->OpenDisplay) &&
                       Bind(api->x11, "XCloseDisplay", api->CloseDisplay) &&
                       Bind(api->x11, "XKeysymToKeycode", api->KeysymToKeycode) &&
                       Bind(api->x11, "XFlush", api->Flush) && Bind(api->x11, "XSync", api->Sync) &&
                       Bind(api->x11, "XSetInputFocus", api->SetInputFocus) &&
                       Bind(api->xtst, "XTestQueryExtension", api->QueryExtension) &&
                       Bind(api->xtst, "XTestFakeKeyEvent", api->FakeKeyEvent);
    if (!bound) return nullptr;
    api->display = api->OpenDisplay(displayName);
    if (!api->display) return nullptr;
    int event = 0, error = 0, major = 0, minor = 0;
    // The four numbers are required by the call but not used; only the presence of the extension
    // matters.
    if (!api->QueryExtension(api->display, &event, &error, &major, &minor)) return nullptr;
    return std::unique_ptr<XTestKeys>(new XTestKeys(std::move(api)));
}

XTestKeys::XTestKeys(std::unique_ptr<Api> api) : api_(std::move(api)) {}
// Defined here because destroying the unique_ptr needs the complete Api, which the header only
// declares.
XTestKeys::~XTestKeys() = default;

// The window must be viewable, or the X server answers with a BadMatch error.
void XTestKeys::Focus(unsigned long window) {
    api_->SetInputFocus(api_->display, Window(window), RevertToParent, CurrentTime);
    // Waits until the server has handled the request, so that keys sent afterwards find the new
    // focus.
    api_->Sync(api_->display, False);
}

// The event goes to whichever window has the focus, so call Focus first; a full stroke takes two
// calls, press and then release.
void XTestKeys::Send(Key key, bool press) {
    KeySym symbol = XK_space;
    switch (key) {
    case Key::Left:
        symbol = XK_Left;
        break;
    case Key::Up:
        symbol = XK_Up;
        break;
    case Key::Right:
        symbol = XK_Right;
        break;
    case Key::Down:
        symbol = XK_Down;
        break;
    case Key::Space:
        symbol = XK_space;
        break;
    }
    // The server takes key codes, which depend on the keyboard mapping, so the symbol is
    // translated first. The last argument is a delay in milliseconds, and CurrentTime is 0,
    // meaning none.
    api_->FakeKeyEvent(api_->display, api_->KeysymToKeycode(api_->display, symbol),
                       press ? True : False, CurrentTime);
    // Pushes the request out without waiting for an answer, unlike the Sync in Focus; otherwise it
    // could linger in Xlib's output buffer.
    api_->Flush(api_->display);
}
