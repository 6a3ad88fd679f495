// SPDX-License-Identifier: GPL-3.0-or-later
// Sound latency through a private PulseAudio null sink, from WavePlayer::PlayWave to the first
// sample of the sound recorded from the sink's monitor, median over 20 plays each:
//  - from silence: the move sound (104) started while nothing has played for a while (the
//    voice's stream closed);
//  - soon after a sound: the move sound started 50 ms after a short sound (103) ended, while
//    the stream still plays silence;
//  - cutting in: the move sound started while a long tier sound (108) plays.
// Prints the figures and the server's latencies of the sink and of the player's stream; exits
// 77 when no server can start here.
//
//   quatrelo_soundbench [plays]

#include "PulseFixture.h"
#include "WavePlayer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

namespace {

// Samples recorded so far and when they had arrived, in nanoseconds on the benchmark's clock.
struct Arrival {
    size_t Total;
    qint64 At;
};

// Lets events run, idle between them, for `milliseconds`.
void RunFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Where `clip` begins in `rec` between `from` and `to`: the best normalised match of its first
// 15 ms.
size_t FindStart(const std::vector<int16_t>& rec, const Clip& clip, size_t from, size_t to) {
    const size_t length = std::min<size_t>(clip.size(), PulseFixture::Rate * 15 / 1000);
    double clipEnergy = 0;
    for (size_t i = 0; i < length; ++i) clipEnergy += double(clip[i]) * clip[i];
    size_t best = from;
    double bestScore = -1;
    for (size_t at = from; at + length <= std::min(to, rec.size()); ++at) {
        double dot = 0, energy = 0;
        for (size_t i = 0; i < length; ++i) {
            dot += double(rec[at + i]) * clip[i];
            energy += double(rec[at + i]) * rec[at + i];
        }
        const double score = energy > 0 ? dot / std::sqrt(energy * clipEnergy) : 0;
        if (score > bestScore) bestScore = score, best = at;
    }
    return best;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void Report(const char* what, const std::vector<double>& latencies) {
    const auto [low, high] = std::minmax_element(latencies.begin(), latencies.end());
    std::printf("%s: median %.1f ms, min %.1f ms, max %.1f ms\n  all:", what, Median(latencies),
                *low, *high);
    for (double l : latencies) std::printf(" %.1f", l);
    std::printf("\n");
}

QString Pactl(const PulseFixture& pulse, const QString& what) {
    QProcess pactl;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), pulse.ServerAddress());
    pactl.setProcessEnvironment(env);
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), what});
    pactl.waitForFinished(3000);
    return QString::fromLocal8Bit(pactl.readAllStandardOutput());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int plays = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    PulseFixture pulse;
    QString why;
    if (!pulse.Start(&why)) {
        std::printf("no sound server: %s\n", qPrintable(why));
        return 77;
    }
    WavePlayer player;
    QElapsedTimer loading;
    loading.start();
    player.LoadSounds();
    const double loadMs = static_cast<double>(loading.nsecsElapsed()) / 1e6;
    for (QDeadlineTimer open(5000);
         player.DeviceState() == WavePlayer::Device::Opening && !open.hasExpired();)
        RunFor(5);
    if (player.DeviceState() != WavePlayer::Device::Ready) {
        std::printf("the player found no device\n");
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    std::vector<Arrival> arrivals;
    const bool recording = pulse.StartRecording(&why, [&](size_t total) {
        arrivals.push_back({total, clock.nsecsElapsed()});
    });
    if (!recording || !pulse.WaitForRecording()) {
        std::printf("no recording: %s\n", qPrintable(why));
        return 1;
    }
    RunFor(300);
    // When sample `index` had arrived, in ms after `start`.
    auto arrivedAfter = [&](size_t index, qint64 start) {
        const auto a = std::find_if(arrivals.begin(), arrivals.end(),
                                    [&](const Arrival& x) { return x.Total > index; });
        return static_cast<double>(a->At - start) / 1e6;
    };
    const Clip& move = *player.Sound(104);

    // Plays the move sound and finds it in what the server played.
    auto playMove = [&] {
        const size_t before = pulse.Recorded().size();
        const qint64 start = clock.nsecsElapsed();
        player.PlayWave(104);
        RunFor(300);
        const size_t at =
            FindStart(pulse.Recorded(), move, before, before + PulseFixture::Rate / 4);
        return arrivedAfter(at, start);
    };

    std::vector<double> fromSilence, soonAfter, cutting;
    for (int k = 0; k < plays; ++k) {
        fromSilence.push_back(playMove());
        RunFor(50 + 37 * (k % 5)); // vary the phase against the server's blocks
    }
    const int shortMs = static_cast<int>(player.Sound(103)->size() * 1000 / PulseFixture::Rate);
    for (int k = 0; k < plays; ++k) {
        player.PlayWave(103);
        RunFor(shortMs + 50 + 3 * (k % 5));
        soonAfter.push_back(playMove());
    }
    for (int k = 0; k < plays; ++k) {
        player.PlayWave(108);
        RunFor(250 + 37 * (k % 5));
        cutting.push_back(playMove());
    }
    // What the time between sounds costs this process (all its threads).
    auto cpu = [] {
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 +
               static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
    };
    const QString sinks = Pactl(pulse, QStringLiteral("sinks"));
    const QString inputs = Pactl(pulse, QStringLiteral("sink-inputs"));
    pulse.StopRecording();
    RunFor(300);
    const double cpuBefore = cpu();
    QElapsedTimer quiet;
    quiet.start();
    RunFor(3000);
    const double cpuShare = (cpu() - cpuBefore) / static_cast<double>(quiet.elapsed());

    std::printf("LoadSounds (read and decode the twelve sounds): %.1f ms\n", loadMs);
    std::printf("PlayWave to the first recorded sample of the sound, %d plays each\n", plays);
    Report("from silence      ", fromSilence);
    Report("soon after a sound", soonAfter);
    Report("cutting in        ", cutting);
    std::printf("the queue ran dry %d times\n", player.Underruns());
    std::printf("between sounds: %.2f %% of a core\n", 100 * cpuShare);
    std::printf("server: sink and streams (the player's is the mono one)\n");
    // pactl's lines for the sample format and the latencies.
    static const QRegularExpression lines(
        QStringLiteral("(Sample \\w+|Latency|Buffer Latency|Sink Latency): .*"));
    for (const QString& block : {sinks, inputs}) {
        for (auto it = lines.globalMatch(block); it.hasNext();)
            std::printf("  %s\n", qPrintable(it.next().captured(0)));
    }
    return 0;
}
