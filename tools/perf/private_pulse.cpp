// SPDX-License-Identifier: GPL-3.0-or-later
// A private PulseAudio server with a null sink for the CPU and start-up measurements, the
// same server the sound tests start (PulseFixture), so a measured program plays its sounds
// the way it does on a player's desktop, never through the real user's server.
//
//   quatrelo_perf_pulse [--keep-awake]
//
// Prints one line, PULSE_SERVER=<address>, once the server answers, and keeps it running
// until its standard input ends; then it stops the server and exits. Without --keep-awake the
// fixture's silent stream, which only a recording needs, is stopped, so the sink runs only
// while a program plays into it, as a desktop's does.

#include "PulseFixture.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    const bool keepAwake = argc == 2 && std::strcmp(argv[1], "--keep-awake") == 0;
    if (argc > 2 || (argc == 2 && !keepAwake)) {
        std::fprintf(stderr, "usage: quatrelo_perf_pulse [--keep-awake]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    PulseFixture pulse;
    QString why;
    if (!pulse.Start(&why)) {
        std::fprintf(stderr, "quatrelo_perf_pulse: %s\n", why.toLocal8Bit().constData());
        return 77;
    }
    if (!keepAwake) pulse.StopKeepAwake();
    std::printf("PULSE_SERVER=%s\n", pulse.ServerAddress().toLocal8Bit().constData());
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) app.quit();
    });
    app.exec();
    pulse.Stop();
    return 0;
}
