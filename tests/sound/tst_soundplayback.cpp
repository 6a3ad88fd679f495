// SPDX-License-Identifier: GPL-3.0-or-later
// What the player really plays, recorded from a private PulseAudio null sink while the engine
// locks cards: a sound plays whole to its last sample unless the next one cuts it, a cut
// fades the old sound out within milliseconds, without a click, and leaves nothing of it under
// the new one, a sound started again while it plays begins again from its first sample, and
// the sound started last is the one heard, even when one started before it is still being
// decoded. Skipped, saying why, where no server can start.

#include "CutFade.h"
#include "HeadlessStage.h"
#include "PulseFixture.h"
#include "RecordingSleeper.h"
#include "ScriptedRandom.h"
#include "Voice.h"
#include "WavePlayer.h"
#include "clsCard.h"
#include "mdlFormFunc.h"
#include "mdlGlobalVars.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <future>
#include <memory>

#include <csignal>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr size_t Ms = PulseFixture::Rate / 1000; // samples per millisecond
constexpr uint32_t LockFlags =
    SoundFlags::Async | SoundFlags::NoDefault | SoundFlags::FileName | SoundFlags::NoWait;

// How well rec[at + from .. at + to) is clip[from .. to): the normalised correlation, and the
// level of the recording against the clip's.
struct Fit {
    double Correlation = 0;
    double Gain = 0;
};

Fit Match(const std::vector<int16_t>& rec, const Clip& clip, size_t at, size_t from, size_t to) {
    double dot = 0, recEnergy = 0, clipEnergy = 0;
    for (size_t i = from; i < to && at + i < rec.size(); ++i) {
        dot += double(rec[at + i]) * clip[i];
        recEnergy += double(rec[at + i]) * rec[at + i];
        clipEnergy += double(clip[i]) * clip[i];
    }
    if (recEnergy == 0 || clipEnergy == 0) return {};
    return {dot / std::sqrt(recEnergy * clipEnergy), dot / clipEnergy};
}

// The start of a sound that cuts another, under which the old one still fades out.
constexpr size_t Fading = (CutFade::FadeMs + 1) * Ms;

// Where the clip begins in the recording between `from` and `to`: the best match of its first
// 15 ms after the fade of a sound it may cut.
size_t FindStart(const std::vector<int16_t>& rec, const Clip& clip, size_t from, size_t to) {
    const size_t end = std::min(clip.size(), Fading + 15 * Ms);
    size_t best = from;
    double bestScore = -2;
    for (size_t at = from; at < to && at + end <= rec.size(); ++at) {
        const double score = Match(rec, clip, at, Fading, end).Correlation;
        if (score > bestScore) bestScore = score, best = at;
    }
    return best;
}

// Kept beside the test for a look at what was heard when a check fails.
void Save(const std::vector<int16_t>& rec, const QString& path) {
    auto put = [](QByteArray& b, uint32_t v, int bytes) {
        for (int k = 0; k < bytes; ++k) b += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    const auto bytes = static_cast<uint32_t>(rec.size() * 2);
    QByteArray wav("RIFF");
    put(wav, 36 + bytes, 4);
    wav += "WAVEfmt ";
    for (uint32_t v : {16u, 1u, 1u}) put(wav, v, v == 16 ? 4 : 2);
    put(wav, PulseFixture::Rate, 4);
    put(wav, PulseFixture::Rate * 2, 4);
    put(wav, 2, 2);
    put(wav, 16, 2);
    wav += "data";
    put(wav, bytes, 4);
    wav.append(reinterpret_cast<const char*>(rec.data()), bytes);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(wav);
}

double Rms(const std::vector<int16_t>& rec, size_t from, size_t to) {
    double energy = 0;
    to = std::min(to, rec.size());
    for (size_t i = from; i < to; ++i) energy += double(rec[i]) * rec[i];
    return to > from ? std::sqrt(energy / double(to - from)) : 0;
}

// How often the voice's thread has been switched to (it woke, or ran on), from the system's
// record of this process's threads; -1 when there is no such thread. `Woke` counts only the
// times it slept and woke, not those a busy machine took it off the processor.
enum Switches { Any, Woke };
long long SoundThreadSwitches(Switches which = Any) {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "quatrelo-sound")
            continue;
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly)) return -1;
        long long switches = 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (which == Any ? line.contains("ctxt_switches:")
                             : line.startsWith("voluntary_ctxt_switches:"))
                switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
        return switches;
    }
    return -1;
}

// Who is held up while the stream plays or rests.
enum Stall { HoldGame, HoldServer };

// Holds the process `who` still for `milliseconds`, as a loaded or swapping machine does: a
// child stops it, waits and lets it go on, so this process too can be held.
bool Hold(pid_t who, int milliseconds) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // Only calls that are safe in the child of a threaded process.
        const timespec hold{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
        kill(who, SIGSTOP);
        nanosleep(&hold, nullptr);
        kill(who, SIGCONT);
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// A check made by a helper ends the test function too when it fails.
#define CHECK(call)                                                                                \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed()) return;                                                    \
    } while (false)

class SoundPlayback : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void locksAndCutsAsHeard();
    void soundsThatCannotPlayStaySilent();
    void voiceSleepsBetweenSounds();
    void voiceWakesOnlyToWrite();
    void latestStartWinsOverSoundsStillDecoding_data();
    void latestStartWinsOverSoundsStillDecoding();
    void playsAgainAfterAStall_data();
    void playsAgainAfterAStall();
    void playsWholeOnASinkSlowToStart();
    void serverGoingAwayAndComingBack();
    void cleanupTestCase();

private:
    // Where the recording stands now: a mark to look for what was just started.
    size_t Now() const { return pulse_.Recorded().size(); }
    // The clip heard from `begin` to `end` samples into it, placed as it starts at its first
    // sample: its level is the clip's, nothing else sounds under it. A sound that cuts another
    // is judged from the end of the old one's fade on.
    void ExpectHeard(const Clip& clip, size_t at, size_t end, const char* what, size_t begin = 0);
    void ExpectSilence(size_t from, size_t to, const char* what);
    // The sound `old`, heard from `oldAt`, cut at `cut` by `next`: what is heard steps from
    // sample to sample no further than the two sounds do themselves, the old one fading out.
    void ExpectNoClick(const Clip& old, size_t oldAt, const Clip& next, size_t cut,
                       const char* what);

    PulseFixture pulse_;
    std::unique_ptr<WavePlayer> player_;
    QTemporaryDir program_;
};

void SoundPlayback::initTestCase() {
    QString why;
    if (!pulse_.Start(&why)) {
        // Only a missing program skips: a server that is installed and does not start fails.
        const QString told = QStringLiteral("no PulseAudio server could start here: ") + why;
        if (pulse_.ToolMissing()) QSKIP(qPrintable(told));
        QFAIL(qPrintable(told));
    }
    QVERIFY(program_.isValid());
    QVERIFY(QDir(program_.path()).mkpath(QStringLiteral("wav")));
    QVERIFY(QFile::copy(QStringLiteral(SOUND_DIR "/space.wav"),
                        program_.filePath(QStringLiteral("wav/space.wav"))));
    player_ = std::make_unique<WavePlayer>();
    player_->LoadSounds();
    QTRY_VERIFY_WITH_TIMEOUT(player_->DeviceState() != WavePlayer::Device::Opening, 5000);
    QCOMPARE(player_->DeviceState(), WavePlayer::Device::Ready);
    QVERIFY2(pulse_.StartRecording(&why), qPrintable(why));
    QVERIFY2(pulse_.WaitForRecording(), "the sink's monitor records nothing");
}

void SoundPlayback::ExpectHeard(const Clip& clip, size_t at, size_t end, const char* what,
                                size_t begin) {
    const std::vector<int16_t>& rec = pulse_.Recorded();
    QVERIFY2(at + end <= rec.size(), what);
    // Where it first goes wrong, to say so.
    auto firstMismatch = [&] {
        for (size_t from = begin; from < end; from += 10 * Ms) {
            const Fit part = Match(rec, clip, at, from, std::min(end, from + 10 * Ms));
            if (part.Correlation < 0.98)
                return QStringLiteral(", first off at %1 ms; the queue ran dry %2 times")
                    .arg(from / Ms)
                    .arg(player_->Underruns());
        }
        return QString();
    };
    const Fit whole = Match(rec, clip, at, begin, end);
    QVERIFY2(whole.Correlation > 0.98, qPrintable(QStringLiteral("%1: correlation %2%3")
                                                      .arg(what)
                                                      .arg(whole.Correlation)
                                                      .arg(firstMismatch())));
    QVERIFY2(whole.Gain > 0.8 && whole.Gain < 1.25,
             qPrintable(QStringLiteral("%1: level %2").arg(what).arg(whole.Gain)));
    // The quiet last 100 ms on their own: present, not dropped or cut short.
    if (end == clip.size()) {
        const Fit tail = Match(rec, clip, at, end - 100 * Ms, end);
        QVERIFY2(tail.Correlation > 0.95 && tail.Gain > 0.8 && tail.Gain < 1.25,
                 qPrintable(QStringLiteral("%1: last 100 ms, correlation %2, level %3")
                                .arg(what)
                                .arg(tail.Correlation)
                                .arg(tail.Gain)));
    }
}

void SoundPlayback::ExpectSilence(size_t from, size_t to, const char* what) {
    QVERIFY2(to <= pulse_.Recorded().size(), what);
    const double rms = Rms(pulse_.Recorded(), from, to);
    QVERIFY2(rms < 10, qPrintable(QStringLiteral("%1: rms %2").arg(what).arg(rms)));
}

void SoundPlayback::ExpectNoClick(const Clip& old, size_t oldAt, const Clip& next, size_t cut,
                                  const char* what) {
    const std::vector<int16_t>& rec = pulse_.Recorded();
    const size_t from = cut - Ms, to = cut + 10 * Ms;
    QVERIFY2(oldAt < from && to <= rec.size() && to - oldAt <= old.size(), what);
    const double oldGain = Match(rec, old, oldAt, 0, cut - oldAt).Gain;
    const double nextGain = Match(rec, next, cut, 0, next.size()).Gain;
    const auto nextAt = [&](size_t i) { return i >= cut ? double(next[i - cut]) : 0.0; };
    // Each step of what is heard against the steps the two sounds take themselves: more is a
    // jump that neither sound makes, the click of a sound stopped dead.
    double worst = 0;
    size_t worstAt = from;
    for (size_t i = from; i < to; ++i) {
        const double step = std::abs(double(rec[i]) - rec[i - 1]);
        const double own = oldGain * std::abs(double(old[i - oldAt]) - old[i - 1 - oldAt]) +
                           nextGain * std::abs(nextAt(i) - nextAt(i - 1));
        if (step - own > worst) worst = step - own, worstAt = i;
    }
    // One hundredth of full scale: a sample jump at the cut of 0.13 of full scale is a click.
    constexpr double SmallStep = 328;
    qInfo("%s: largest jump beyond the sounds' own steps %.0f (old sound at %d at the cut)", what,
          worst, rec[cut - 1]);
    QVERIFY2(worst <= SmallStep,
             qPrintable(QStringLiteral("%1: a jump of %2 beyond the sounds' own steps, %3 ms "
                                       "from the cut, where the old sound stood at %4")
                            .arg(what)
                            .arg(worst, 0, 'f', 0)
                            .arg((double(worstAt) - double(cut)) / Ms, 0, 'f', 2)
                            .arg(rec[cut - 1])));
}

void SoundPlayback::locksAndCutsAsHeard() {
    const ClipPtr lock = player_->FileSound(program_.filePath(QStringLiteral("wav/space.wav")));
    const ClipPtr tier3 = player_->Sound(108);
    const ClipPtr menu = player_->Sound(111);
    QVERIFY(lock && tier3 && menu);

    // The engine as in the window: the player as its sink, real sleeps in its animations.
    ClockRandom random;
    ThreadSleeper sleeper;
    HeadlessStage stage;
    EngineServices services{&random, player_.get(), &sleeper, program_.path()};
    clsCard card(stage, services);
    mdlFormFunc display(card, stage, services);
    card.SetDisplay(&display);
    card.SetLevel(1);
    card.CardsUsed(0);
    card.CardSum(100);
    card.NewGame();
    card.RndAction(false);
    QTest::qWait(200);

    // 1. A lock that completes no line: the lock sound twice at once, heard once, whole.
    card.CurrentCard(9);
    card.PosCurrentCard(15);
    const size_t noLine = Now();
    card.MoveCard(clsCard::MoveLock);
    QCOMPARE(card.SerieScore(), 0);
    QTest::qWait(400);

    // 2. The same sound started again while it plays.
    const size_t again = Now();
    QVERIFY(player_->PlayFile(card.LockSoundPath(), LockFlags));
    QTest::qWait(40);
    QVERIFY(player_->PlayFile(card.LockSoundPath(), LockFlags));
    QTest::qWait(400);

    // 3. A lock with three common elements: the bottom row holds cards 0, 3, 6 and gets 9
    // (one shape and colour, quantities 1 to 4). The tier sound cuts the lock sound and plays
    // while the engine sleeps through the line's removal.
    card.EmptyMatrix();
    for (int16_t square : {12, 13, 14}) {
        const int16_t id = static_cast<int16_t>(3 * (square - 12));
        card.Cell(square) = mdlGlobalVars::CardOf(id);
    }
    card.CurrentCard(9);
    card.PosCurrentCard(15);
    const size_t tierLock = Now();
    card.MoveCard(clsCard::MoveLock);
    QVERIFY(card.SerieScore() > 0);
    QTest::qWait(3400);

    // 4. A menu click while a long tier sound plays.
    const size_t tierAgain = Now();
    QVERIFY(player_->PlayWave(108));
    QTest::qWait(300);
    QVERIFY(player_->PlayWave(111));
    QTest::qWait(600);

    const std::vector<int16_t>& rec = pulse_.Recorded();
    Save(rec, QStringLiteral("tst_soundplayback.wav"));
    double peak = 0;
    for (int16_t s : rec) peak = std::max(peak, std::abs(double(s)));
    QVERIFY2(peak > 8000, qPrintable(QStringLiteral("loudest sample %1").arg(peak)));

    const size_t early = 20 * Ms; // marks may trail the recording a little
    const size_t late = 300 * Ms; // and lead it by the sound path's delay
    {
        const size_t at = FindStart(rec, *lock, noLine - early, noLine + late);
        CHECK(ExpectHeard(*lock, at, lock->size(), "lock without a line"));
        CHECK(ExpectSilence(at + lock->size(), at + lock->size() + 150 * Ms, "after the lock"));
    }
    {
        const size_t first = FindStart(rec, *lock, again - early, again + late);
        const size_t second = FindStart(rec, *lock, first + 10 * Ms, first + late);
        const size_t gap = second - first;
        QVERIFY2(gap < lock->size(),
                 qPrintable(QStringLiteral("restart %1 ms after the start").arg(gap / Ms)));
        QVERIFY2(gap > 20 * Ms, "the second start went unheard");
        CHECK(ExpectHeard(*lock, first, gap, "lock sound until cut by its restart"));
        CHECK(ExpectNoClick(*lock, first, *lock, second, "lock sound cut by its restart"));
        CHECK(ExpectHeard(*lock, second, lock->size(), "lock sound restarted from its beginning",
                          Fading));
        CHECK(ExpectSilence(second + lock->size(), second + lock->size() + 150 * Ms,
                            "after the restarted lock"));
    }
    {
        const size_t at = FindStart(rec, *tier3, tierLock - early, tierLock + late);
        CHECK(ExpectHeard(*tier3, at, tier3->size(), "tier sound after its lock"));
        CHECK(ExpectSilence(at + tier3->size(), at + tier3->size() + 150 * Ms,
                            "after the tier sound"));
    }
    {
        const size_t tier = FindStart(rec, *tier3, tierAgain - early, tierAgain + late);
        const size_t click = FindStart(rec, *menu, tier + 50 * Ms, tier + 700 * Ms);
        QVERIFY2(click - tier < tier3->size(), "the click waited for the tier sound");
        CHECK(ExpectHeard(*tier3, tier, click - tier, "tier sound until the click"));
        CHECK(ExpectNoClick(*tier3, tier, *menu, click, "tier sound cut by the click"));
        CHECK(ExpectHeard(*menu, click, menu->size(), "menu click over the tier sound", Fading));
        CHECK(ExpectSilence(click + menu->size(), click + menu->size() + 300 * Ms,
                            "after the click the tier sound is gone"));
    }
}

void SoundPlayback::soundsThatCannotPlayStaySilent() {
    QTest::qWait(100);
    const size_t from = Now();
    QVERIFY(!player_->PlayFile(program_.filePath(QStringLiteral("wav/missing.wav")), LockFlags));
    QVERIFY(!player_->PlayFile(program_.filePath(QStringLiteral("wav/space.wav")),
                               LockFlags | SoundFlags::Memory));
    QVERIFY(!player_->PlayWave(100));
    QVERIFY(!player_->PlayWave(113));
    QTest::qWait(300);
    CHECK(ExpectSilence(from, Now(), "sounds that cannot play"));
    // The voice is still there for the next sound.
    QVERIFY(player_->PlayWave(104));
    QTest::qWait(300);
    const size_t at = FindStart(pulse_.Recorded(), *player_->Sound(104), from, Now());
    CHECK(ExpectHeard(*player_->Sound(104), at, player_->Sound(104)->size(), "move after them"));
}

// Between sounds nothing of the voice wakes: it stops feeding silence soon after a sound ends,
// and the next sound plays whole all the same.
void SoundPlayback::voiceSleepsBetweenSounds() {
    const ClipPtr move = player_->Sound(104);
    QVERIFY(player_->PlayWave(104));
    QTest::qWait(static_cast<int>(move->size() / Ms) + 400);
    const long long before = SoundThreadSwitches();
    QVERIFY(before >= 0);
    QTest::qWait(1000);
    QCOMPARE(SoundThreadSwitches(), before);
    const size_t mark = Now();
    QVERIFY(player_->PlayWave(104));
    QTest::qWait(static_cast<int>(move->size() / Ms) + 300);
    const size_t at = FindStart(pulse_.Recorded(), *move, mark, Now());
    CHECK(ExpectSilence(mark, at, "before the sound after the rest"));
    CHECK(ExpectHeard(*move, at, move->size(), "the sound after the rest"));
}

// While a sound plays, the voice's thread wakes for its own feeds and for nothing else (the
// audio library's sink has a timer of its own there). Once the last sound is written the
// stream plays it out and runs empty: the thread sleeps until the stream closes.
void SoundPlayback::voiceWakesOnlyToWrite() {
    const ClipPtr tier = player_->Sound(108);
    QVERIFY(tier->size() / Ms > 1600);
    QVERIFY(player_->PlayWave(108));
    QTest::qWait(300);
    long long before = SoundThreadSwitches(Woke);
    QVERIFY(before >= 0);
    QTest::qWait(1000);
    const long long feeds = 1000 / Voice::FeedInterval.count();
    const long long playing = SoundThreadSwitches(Woke) - before;
    QVERIFY2(playing <= feeds * 5 / 4,
             qPrintable(QStringLiteral("%1 wake-ups in a second of sound").arg(playing)));
    // The short sound cuts the long one, which fades out over what was queued of it.
    const ClipPtr tick = player_->Sound(103);
    QVERIFY(player_->PlayWave(103));
    const auto written =
        std::chrono::milliseconds(CutFade::FadeMs + Voice::QueueMs) + 2 * Voice::FeedInterval;
    QTest::qWait(static_cast<int>(written.count()));
    before = SoundThreadSwitches(Woke);
    // Until shortly before the stream closes, the last write being a millisecond after the cut.
    QTest::qWait(
        static_cast<int>((Voice::Linger - written - std::chrono::milliseconds(20)).count()));
    const long long resting = SoundThreadSwitches(Woke) - before;
    QVERIFY2(resting <= 2,
             qPrintable(QStringLiteral("%1 wake-ups while the stream ran empty").arg(resting)));
}

// A sound started while it is still being decoded (the window still loading, a file's first
// play) plays once it is decoded, the caller not waiting; meanwhile a later start may already
// play. Only the sound started last is heard, whichever decoding ends first.
void SoundPlayback::latestStartWinsOverSoundsStillDecoding_data() {
    QTest::addColumn<QList<int>>("started"); // built-in sounds, in the order they are started
    QTest::addColumn<QList<int>>("held");    // which of them are still decoding, in the order
                                             // their decoding ends
    QTest::addColumn<int>("heard");
    QTest::newRow("still decoding, alone") << QList<int>{111} << QList<int>{0} << 111;
    QTest::newRow("still decoding, then a decoded one")
        << QList<int>{108, 111} << QList<int>{0} << 111;
    QTest::newRow("both still decoding, the later one decoded first")
        << QList<int>{108, 111} << QList<int>{1, 0} << 111;
}

void SoundPlayback::latestStartWinsOverSoundsStillDecoding() {
    QFETCH(QList<int>, started);
    QFETCH(QList<int>, held);
    QFETCH(int, heard);
    QTest::qWait(300); // what the test before played has ended
    const size_t mark = Now();
    std::vector<std::promise<ClipPtr>> decoding(static_cast<size_t>(started.size()));
    // Every decoding held back ends before any check, so none is left unfinished for the voice.
    bool allStarted = true;
    for (qsizetype i = 0; i < started.size(); ++i) {
        PendingClip clip;
        if (held.contains(i)) {
            clip = decoding[static_cast<size_t>(i)].get_future().share();
        } else {
            std::promise<ClipPtr> done;
            done.set_value(player_->Sound(started[i]));
            clip = done.get_future().share();
        }
        allStarted = player_->Start(clip) && allStarted;
    }
    for (qsizetype i : held) {
        QTest::qWait(30); // decoding
        decoding[static_cast<size_t>(i)].set_value(player_->Sound(started[i]));
    }
    QVERIFY(allStarted);
    const ClipPtr clip = player_->Sound(heard);
    QTest::qWait(static_cast<int>(clip->size() / Ms) + 500);
    const std::vector<int16_t>& rec = pulse_.Recorded();
    const size_t at = FindStart(rec, *clip, mark, Now());
    CHECK(ExpectSilence(mark, at, "before the sound started last"));
    CHECK(ExpectHeard(*clip, at, clip->size(), "the sound started last"));
    CHECK(ExpectSilence(at + clip->size(), at + clip->size() + 300 * Ms,
                        "after the sound started last"));
}

// A machine that holds the game or the sound server up (load, swapping, a debugger) starves
// the stream: the voice finds its way back by itself, and the next sound asked for plays whole.
void SoundPlayback::playsAgainAfterAStall_data() {
    QTest::addColumn<int>("stall");
    QTest::addColumn<int>("playing"); // the built-in sound playing at the stall, or 0
    QTest::addColumn<int>("quietMs"); // how long nothing was asked for before
    QTest::addColumn<int>("holdMs");
    QTest::newRow("held while a long sound plays") << int(HoldGame) << 108 << 300 << 2000;
    QTest::newRow("held just after a sound") << int(HoldGame) << 104 << 300 << 2000;
    QTest::newRow("held long just after a sound") << int(HoldGame) << 104 << 300 << 5000;
    QTest::newRow("held briefly just after a sound") << int(HoldGame) << 104 << 300 << 500;
    QTest::newRow("held after a long quiet") << int(HoldGame) << 0 << 3000 << 2000;
    QTest::newRow("server held while a long sound plays") << int(HoldServer) << 108 << 300 << 2000;
    QTest::newRow("server held just after a sound") << int(HoldServer) << 104 << 300 << 2000;
}

void SoundPlayback::playsAgainAfterAStall() {
    QFETCH(int, stall);
    QFETCH(int, playing);
    QFETCH(int, quietMs);
    QFETCH(int, holdMs);
    QTest::qWait(quietMs);
    if (playing) {
        QVERIFY(player_->PlayWave(playing));
        QTest::qWait(player_->Sound(playing)->size() > 300 * Ms ? 100 : 200);
    }
    QVERIFY(
        Hold(stall == HoldServer ? static_cast<pid_t>(pulse_.ServerProcess()) : getpid(), holdMs));
    // What was played and recorded while either stood still arrives now.
    QTest::qWait(300);
    const ClipPtr move = player_->Sound(104);
    const size_t mark = Now();
    QVERIFY(player_->PlayWave(104));
    QTest::qWait(static_cast<int>(move->size() / Ms) + 500);
    const std::vector<int16_t>& rec = pulse_.Recorded();
    const size_t at = FindStart(rec, *move, mark, Now());
    const Fit fit = Match(rec, *move, at, Fading, move->size());
    QVERIFY2(fit.Correlation > 0.9,
             qPrintable(QStringLiteral("the sound asked for after the stall went unheard "
                                       "(best match %1, the queue ran dry %2 times)")
                            .arg(fit.Correlation)
                            .arg(player_->Underruns())));
    CHECK(ExpectHeard(*move, at, move->size(), "the sound after the stall", Fading));
    CHECK(ExpectSilence(at + move->size(), at + move->size() + 300 * Ms,
                        "after the sound after the stall"));
}

// A sink that nothing played into for a while may take a second or two before a new stream is
// heard (the null sink, rendering ahead in two-second blocks, finishes its block first; a
// device waking up). The sound then starts late, but whole from its first sample, and the
// voice does not give up on the stream again and again meanwhile.
void SoundPlayback::playsWholeOnASinkSlowToStart() {
    QString why;
    pulse_.StopRecording();
    pulse_.StopKeepAwake();
    QVERIFY2(pulse_.StartCountingStreams(&why), qPrintable(why));
    // A recording that asks for long blocks leaves the sink idling in them.
    QVERIFY2(pulse_.StartRecording(&why, {}, 2000), qPrintable(why));
    QVERIFY2(pulse_.WaitForRecording(), "the sink's monitor records nothing");
    QCOMPARE(pulse_.StreamsOpened(), 0);
    // A block has just been recorded: the sink is early in the next one.
    QTest::qWait(200);
    const ClipPtr move = player_->Sound(104);
    QVERIFY(player_->PlayWave(104));
    // Until the sink has finished its block, played the sound and handed the recording over.
    QTest::qWait(4500 + static_cast<int>(move->size() / Ms));
    const int opened = pulse_.StreamsOpened();
    const std::vector<int16_t> rec = pulse_.StopRecording();
    pulse_.StopCountingStreams();
    Save(rec, QStringLiteral("tst_soundplayback-slow.wav"));
    QVERIFY2(pulse_.StartKeepAwake(&why), qPrintable(why));
    qInfo("%d streams opened for the sound, the queue ran dry %d times", opened,
          player_->Underruns());
    const size_t at = FindStart(rec, *move, 0, rec.size());
    CHECK(ExpectSilence(0, at, "before the sound on the slow sink"));
    CHECK(ExpectHeard(*move, at, move->size(), "the sound on the slow sink"));
    CHECK(ExpectSilence(at + move->size(), rec.size(), "after the sound on the slow sink"));
    // One stream, and the one holding only silence that replaced it before it was heard.
    QVERIFY2(opened <= 2,
             qPrintable(QStringLiteral("%1 streams opened for one sound").arg(opened)));
    QVERIFY2(pulse_.StartRecording(&why), qPrintable(why));
    QVERIFY2(pulse_.WaitForRecording(), "the sink's monitor records nothing");
}

void SoundPlayback::serverGoingAwayAndComingBack() {
    QVERIFY(player_->PlayWave(108));
    QTest::qWait(100);
    pulse_.Stop();
    QTRY_COMPARE_WITH_TIMEOUT(player_->DeviceState(), WavePlayer::Device::Failed, 5000);
    QVERIFY(!player_->PlayWave(104));
    QVERIFY(!player_->PlayFile(program_.filePath(QStringLiteral("wav/space.wav")), LockFlags));

    QString why;
    QVERIFY2(pulse_.Start(&why), qPrintable(why));
    // The audio library looks for its server again every few seconds; each sound asked for
    // meanwhile has the voice look whether it can play again.
    QTRY_VERIFY_WITH_TIMEOUT(
        player_->PlayWave(103) || player_->DeviceState() == WavePlayer::Device::Ready, 15000);
    QTest::qWait(300);
    QVERIFY2(pulse_.StartRecording(&why), qPrintable(why));
    QVERIFY2(pulse_.WaitForRecording(), "the sink's monitor records nothing");
    const ClipPtr move = player_->Sound(104);
    const size_t mark = Now();
    QVERIFY(player_->PlayWave(104));
    QTest::qWait(static_cast<int>(move->size() / Ms) + 500);
    const size_t at = FindStart(pulse_.Recorded(), *move, mark, Now());
    CHECK(ExpectHeard(*move, at, move->size(), "the sound once the server is back"));
}

void SoundPlayback::cleanupTestCase() {
    player_.reset();
    pulse_.Stop();
}

QTEST_GUILESS_MAIN(SoundPlayback)
#include "tst_soundplayback.moc"
