// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into the game's start-up probe only: with QUATRELO_PROBE_READY set, the probe does not
// end at its first frame but once that frame is out and the game is ready to play and to sound,
// and reports when:
//   ready skins=<ms> sound=<ms> hwm=<kB>
// skins when the first skin is chosen (a "play" can start a game), sound when the voice is open
// (a sound asked for is heard), both milliseconds after the probe's static initialisation, and
// the peak resident memory (VmHWM) then. Either gives up after 5 s (-1).

#include "FirstFrameHook.h"
#include "ProcCpu.h"
#include "SkinChooser.h"
#include "SoundBackEnd.h"
#include "SoundModule.h"
#include "frmGame.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace {

const double Loaded = perf::MonotonicSeconds();

double SinceLoaded() {
    return (perf::MonotonicSeconds() - Loaded) * 1000.0;
}

long PeakKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The program's sound module has its device open; false while the program has not loaded it.
bool SoundDeviceOpen() {
    static const QByteArray path =
        SoundModule::PathFor(QCoreApplication::applicationDirPath()).toLocal8Bit();
    void* module = dlopen(path.constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!module) return false;
    const auto entry =
        reinterpret_cast<SoundBackEndEntry>(dlsym(module, QUATRELO_SOUND_BACK_END_ENTRY));
    const SoundBackEnd* backEnd = entry ? entry(SoundBackEnd::Version) : nullptr;
    const bool open = backEnd && backEnd->DeviceOpen();
    dlclose(module);
    return open;
}

void WatchUntilReady() {
    if (!std::getenv("QUATRELO_PROBE_READY")) return;
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [] {
        static double skins = -1, sound = -1;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            const auto* game = qobject_cast<frmGame*>(window);
            if (skins < 0 && game && game->Skins() && game->Skins()->SkinCount() > 0)
                skins = SinceLoaded();
        }
        if (sound < 0 && SoundDeviceOpen()) sound = SinceLoaded();
        const bool late = SinceLoaded() > 5000;
        if ((skins >= 0 && sound >= 0 && perf::FirstFrameReported()) || late) {
            std::printf("ready skins=%.3f sound=%.3f hwm=%ld\n", skins, sound, PeakKb());
            std::fflush(stdout);
            std::_Exit(0);
        }
    });
    poll->start(1);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchUntilReady)
