// SPDX-License-Identifier: GPL-3.0-or-later
// The player where no sound server runs: it loads, refuses to play, never blocks and never
// changes the game; and the sound file's lookup and caching, which work without a device.

#include "HeadlessStage.h"
#include "RecordingSleeper.h"
#include "RecordingSoundSink.h"
#include "ScriptedRandom.h"
#include "WavePlayer.h"
#include "clsCard.h"
#include "mdlFormFunc.h"
#include "mdlGlobalVars.h"
#include "mdlSound.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

namespace {

constexpr uint32_t LockFlags =
    SoundFlags::Async | SoundFlags::NoDefault | SoundFlags::FileName | SoundFlags::NoWait;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A 32-bit field of a WAV header.
qsizetype Le(const QByteArray& b, qsizetype at) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<uint8_t>(b[at + k]);
    return static_cast<qsizetype>(v);
}

// Length of a sound of `frames` at `rate` once brought to the voice's rate.
size_t AtVoiceRate(qsizetype frames, int rate) {
    return static_cast<size_t>(std::lround(static_cast<double>(frames) * WavePlayer::Rate / rate));
}

} // namespace

class WavePlayerTest : public QObject {
    Q_OBJECT
private slots:
    void nothingPlaysBeforeLoading();
    void loadsEveryBuiltInSoundAndFindsNoServer();
    void refusesEverySoundWithoutServer();
    void moduleKeepsOneProcessWidePlayer();
    void wholeGameRunsWithoutServer();
    void findsFileInAnyLetterCase_data();
    void findsFileInAnyLetterCase();
    void exactSpellingWinsOverAnotherCase();
    void fileSoundIsReadOnceAndKept();
    void missingOrUnplayableFileGivesNoSound_data();
    void missingOrUnplayableFileGivesNoSound();
    void pipesAndDevicesGiveNoSound_data();
    void pipesAndDevicesGiveNoSound();
    void longSoundIsCut_data();
    void longSoundIsCut();
};

void WavePlayerTest::nothingPlaysBeforeLoading() {
    WavePlayer player;
    QCOMPARE(player.DeviceState(), WavePlayer::Device::Closed);
    QVERIFY(!player.PlayWave(104));
    QVERIFY(!player.PlayFile(QStringLiteral(SOUND_DIR "/space.wav"), LockFlags));
    QVERIFY(!player.Sound(104));
}

void WavePlayerTest::loadsEveryBuiltInSoundAndFindsNoServer() {
    WavePlayer player;
    player.LoadSounds();
    for (int n = WavePlayer::FirstSound; n <= WavePlayer::LastSound; ++n) {
        const QByteArray file = ReadAll(QStringLiteral(SOUND_DIR "/%1.wav").arg(n));
        // The buffer holds the whole WAV image, header included.
        QCOMPARE(player.Buffer(n), file);
        const ClipPtr sound = player.Sound(n);
        QVERIFY2(sound, qPrintable(QString::number(n)));
        QCOMPARE(sound->size(), AtVoiceRate(Le(file, 40), static_cast<int>(Le(file, 24))));
    }
    QVERIFY(!player.Sound(100));
    QVERIFY(!player.Sound(113));
    QTRY_COMPARE(player.DeviceState(), WavePlayer::Device::Failed);
}

void WavePlayerTest::refusesEverySoundWithoutServer() {
    WavePlayer player;
    player.LoadSounds();
    QTRY_COMPARE(player.DeviceState(), WavePlayer::Device::Failed);
    for (int n = WavePlayer::FirstSound; n <= WavePlayer::LastSound; ++n)
        QVERIFY(!player.PlayWave(n));
    QVERIFY(!player.PlayWave(0));
    QVERIFY(!player.PlayWave(113));
    // A playable file does not start either; it is still read and kept for later.
    const QString lock = QStringLiteral(SOUND_DIR "/space.wav");
    QVERIFY(!player.PlayFile(lock, LockFlags));
    QVERIFY(player.FileSound(lock));
    // Loading again changes nothing.
    player.LoadSounds();
    QCOMPARE(player.DeviceState(), WavePlayer::Device::Failed);
}

void WavePlayerTest::moduleKeepsOneProcessWidePlayer() {
    WavePlayer& player = mdlSound::Player();
    QCOMPARE(&mdlSound::Player(), &player);
    QVERIFY(!mdlSound::PlayWave(111)); // not loaded yet
    mdlSound::LoadSounds(QCoreApplication::applicationDirPath());
    QVERIFY(player.Sound(111));
    QTRY_COMPARE(player.DeviceState(), WavePlayer::Device::Failed);
    QVERIFY(!mdlSound::PlayWave(111));
}

namespace {

// The same draws on every run, so two games can be compared move by move.
class FixedRandom final : public RandomSource {
public:
    void Reseed() override {}
    int Draw(int bound) override {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(bound));
    }

private:
    uint64_t state_ = 12345;
};

struct GameResult {
    int32_t Score;
    int32_t CardsUsed;
    int16_t CardsInMatrix;
    int Turns;
    std::vector<int16_t> Board;
    bool operator==(const GameResult&) const = default;
};

// A whole game with `sound` as the engine's sink: every sound of a game is asked for, moves,
// refusals, locks, tiers, erasers and the blackout.
GameResult PlayGame(SoundSink& sound, const QString& programFolder) {
    FixedRandom random, choice;
    NoSleeper sleeper;
    HeadlessStage stage;
    EngineServices services{&random, &sound, &sleeper, programFolder};
    clsCard card(stage, services);
    mdlFormFunc display(card, stage, services);
    card.SetDisplay(&display);
    card.SetLevel(1);
    card.CardsUsed(0);
    card.CardSum(100);
    card.Score(0);
    card.NewGame();
    card.RndAction(false);
    int turns = 0;
    while (!card.RndAction() && turns < 1000) {
        int target = choice.Draw(16);
        // Playing cards go to a free square now and then, erasers anywhere.
        if (card.CurrentCard() <= mdlGlobalVars::LastPlayingCard && choice.Draw(4) != 0) {
            while (card.Cell(target).Quantity != mdlGlobalVars::NoAttribute)
                target = (target + 1) % 16;
        }
        while (card.PosCurrentCard() % 4 < target % 4) card.MoveCard(clsCard::MoveRight);
        while (card.PosCurrentCard() % 4 > target % 4) card.MoveCard(clsCard::MoveLeft);
        while (card.PosCurrentCard() / 4 < target / 4) card.MoveCard(clsCard::MoveDown);
        while (card.PosCurrentCard() / 4 > target / 4) card.MoveCard(clsCard::MoveUp);
        card.MoveCard(clsCard::MoveLock);
        ++turns;
    }
    GameResult result{card.Score(), card.CardsUsed(), card.CardsInMatrix(), turns, {}};
    for (int s = 0; s < 16; ++s) result.Board.push_back(card.Cell(s).Id);
    return result;
}

} // namespace

void WavePlayerTest::wholeGameRunsWithoutServer() {
    QTemporaryDir program;
    QVERIFY(Write(program.filePath(QStringLiteral("wav/space.wav")),
                  ReadAll(QStringLiteral(SOUND_DIR "/space.wav"))));
    RecordingSoundSink heard;
    const GameResult expected = PlayGame(heard, program.path());
    QVERIFY(expected.Turns < 1000);
    const auto count = [&](int resource) {
        return std::count_if(heard.Events().begin(), heard.Events().end(),
                             [&](const SoundEvent& e) { return e.Resource == resource; });
    };
    QVERIFY(count(0) > 0 && count(104) > 0 && count(105) > 0);

    WavePlayer player;
    player.LoadSounds();
    QTRY_COMPARE(player.DeviceState(), WavePlayer::Device::Failed);
    QCOMPARE(PlayGame(player, program.path()), expected);
}

void WavePlayerTest::findsFileInAnyLetterCase_data() {
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("found"); // relative to the program folder; empty: none
    QTest::newRow("exact") << "wav/space.wav"
                           << "wav/space.wav";
    QTest::newRow("capital file name") << "wav/Space.wav"
                                       << "wav/space.wav";
    QTest::newRow("all capitals") << "WAV/SPACE.WAV"
                                  << "wav/space.wav";
    QTest::newRow("through a dot-dot") << "Art/../wav/SPACE.wav"
                                       << "wav/space.wav";
    QTest::newRow("another name") << "wav/spaces.wav"
                                  << "";
    QTest::newRow("a folder of that name") << "wav/Sub"
                                           << "";
    QTest::newRow("below a file") << "wav/space.wav/x"
                                  << "";
    QTest::newRow("nothing") << ""
                             << "";
}

void WavePlayerTest::findsFileInAnyLetterCase() {
    QFETCH(QString, asked);
    QFETCH(QString, found);
    QTemporaryDir program;
    QVERIFY(Write(program.filePath(QStringLiteral("wav/space.wav")), "x"));
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("wav/sub")));
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("Art")));
    const QString result =
        WavePlayer::FindFile(asked.isEmpty() ? QString() : program.filePath(asked));
    if (found.isEmpty()) {
        QCOMPARE(result, QString());
    } else {
        QCOMPARE(QFileInfo(result).canonicalFilePath(),
                 QFileInfo(program.filePath(found)).canonicalFilePath());
    }
}

void WavePlayerTest::exactSpellingWinsOverAnotherCase() {
    QTemporaryDir program;
    QVERIFY(Write(program.filePath(QStringLiteral("wav/space.wav")), "lower"));
    QVERIFY(Write(program.filePath(QStringLiteral("wav/Space.wav")), "upper"));
    QCOMPARE(ReadAll(WavePlayer::FindFile(program.filePath(QStringLiteral("wav/Space.wav")))),
             QByteArray("upper"));
    QCOMPARE(ReadAll(WavePlayer::FindFile(program.filePath(QStringLiteral("wav/space.wav")))),
             QByteArray("lower"));
    QCOMPARE(
        ReadAll(WavePlayer::FindFile(program.filePath(QStringLiteral("wav/SPACE.wav")))).size(), 5);
}

void WavePlayerTest::fileSoundIsReadOnceAndKept() {
    QTemporaryDir program;
    const QByteArray image = ReadAll(QStringLiteral(SOUND_DIR "/space.wav"));
    const QString path = program.filePath(QStringLiteral("wav/space.wav"));
    QVERIFY(Write(path, image));
    WavePlayer player;
    // Both spellings the engine uses find the one file.
    const QString asLock = program.filePath(QStringLiteral("wav/Space.wav"));
    const ClipPtr first = player.FileSound(asLock);
    QVERIFY(first);
    QCOMPARE(first->size(), AtVoiceRate(Le(image, 40), 22050));
    const ClipPtr second = player.FileSound(path);
    QCOMPARE(second, first);
    // Kept: gone from the disk, the sound still starts without reading anything.
    QVERIFY(QFile::remove(path));
    QCOMPARE(player.FileSound(asLock), first);
    QCOMPARE(player.FileSound(path), second);
}

void WavePlayerTest::missingOrUnplayableFileGivesNoSound_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    const QByteArray good = ReadAll(QStringLiteral(SOUND_DIR "/space.wav"));
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("not a WAV file") << QByteArray("ID3\x03 this is an MP3 file, or so it says");
    QTest::newRow("WAV header cut off") << good.left(30);
    QTest::newRow("compressed WAV") << [&] {
        QByteArray image = good;
        image[20] = 0x11; // IMA ADPCM
        return image;
    }();
}

void WavePlayerTest::missingOrUnplayableFileGivesNoSound() {
    QFETCH(QByteArray, content);
    QTemporaryDir program;
    const QString path = program.filePath(QStringLiteral("wav/space.wav"));
    if (!content.isEmpty()) QVERIFY(Write(path, content));
    WavePlayer player;
    player.LoadSounds();
    QVERIFY(!player.FileSound(path));
    QVERIFY(!player.PlayFile(path, LockFlags));
    // The built-in sounds are not affected.
    QVERIFY(player.Sound(104));
}

// A lock sound that is a pipe, or a link to one or to a device, is never opened: opening a pipe
// waits for a writer, for good. Whether the player was given it to decode up front or is asked
// for it later, it gives no sound and the built-in sounds play on.
void WavePlayerTest::pipesAndDevicesGiveNoSound_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("upFront");
    for (const char* kind : {"pipe", "link to a pipe", "link to /dev/zero", "folder"}) {
        QTest::addRow("%s, given to LoadSounds", kind) << kind << true;
        QTest::addRow("%s, asked for later", kind) << kind << false;
    }
}

void WavePlayerTest::pipesAndDevicesGiveNoSound() {
    QFETCH(QString, kind);
    QFETCH(bool, upFront);
    QTemporaryDir program;
    QVERIFY(QDir(program.path()).mkdir(QStringLiteral("wav")));
    const QString path = program.filePath(QStringLiteral("wav/space.wav"));
    const QString pipe = program.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    if (kind == QLatin1String("pipe")) QVERIFY(QFile::rename(pipe, path));
    if (kind == QLatin1String("link to a pipe")) QVERIFY(QFile::link(pipe, path));
    if (kind == QLatin1String("link to /dev/zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    if (kind == QLatin1String("folder")) QVERIFY(QDir().mkdir(path));

    WavePlayer player;
    player.LoadSounds(upFront ? QStringList{path} : QStringList{});
    QVERIFY(!player.FileSound(program.filePath(QStringLiteral("wav/Space.wav"))));
    QVERIFY(!player.FileSound(path));
    QVERIFY(!player.PlayFile(path, LockFlags));
    QVERIFY(player.Sound(104));
}

namespace {

// The header of a WAV file whose data chunk holds `frames` frames of `channels` x `bits` at
// `rate` (32 bits: float); the samples are for the caller to add.
QByteArray SilentWave(int rate, int channels, int bits, qsizetype frames) {
    const auto put = [](QByteArray& b, uint32_t v, int bytes) {
        for (int k = 0; k < bytes; ++k) b += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    const int align = channels * bits / 8;
    const auto data = static_cast<uint32_t>(frames * align);
    QByteArray image("RIFF");
    put(image, 36 + data, 4);
    image += "WAVEfmt ";
    put(image, 16, 4);
    put(image, bits == 32 ? 3 : 1, 2); // 32 bits: float
    put(image, static_cast<uint32_t>(channels), 2);
    put(image, static_cast<uint32_t>(rate), 4);
    put(image, static_cast<uint32_t>(rate * align), 4);
    put(image, static_cast<uint32_t>(align), 2);
    put(image, static_cast<uint32_t>(bits), 2);
    image += "data";
    put(image, data, 4);
    return image;
}

} // namespace

// Sounds are cut to what a game can use, so that a huge lock sound costs neither the memory
// nor the time it would take whole: only the first 20 s are decoded, and only the first 16 MB
// of the file are read.
void WavePlayerTest::longSoundIsCut_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bits");
    QTest::addColumn<qsizetype>("frames");  // in the file
    QTest::addColumn<qsizetype>("decoded"); // frames at the file's rate
    QTest::newRow("20 s at 1000 Hz: whole")
        << 1000 << 1 << 8 << qsizetype(20000) << qsizetype(20000);
    QTest::newRow("4 MB at 1000 Hz, over an hour: 20 s")
        << 1000 << 1 << 8 << qsizetype(4 << 20) << qsizetype(20000);
    // 17 MB of 192 kHz stereo float: the first 16 MB hold 10.9 s.
    QTest::newRow("17 MB at 192 kHz: what 16 MB hold")
        << 192000 << 2 << 32 << qsizetype((17 << 20) / 8)
        << qsizetype((WavePlayer::MaxFileBytes - 44) / 8);
}

void WavePlayerTest::longSoundIsCut() {
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, bits);
    QFETCH(qsizetype, frames);
    QFETCH(qsizetype, decoded);
    QTemporaryDir program;
    const QString path = program.filePath(QStringLiteral("wav/space.wav"));
    QVERIFY(Write(path, SilentWave(rate, channels, bits, frames)));
    QFile file(path);
    QVERIFY(file.resize(file.size() + frames * channels * bits / 8)); // silence, sparse
    WavePlayer player;
    player.LoadSounds({path});
    const ClipPtr clip = player.FileSound(path);
    QVERIFY(clip);
    QCOMPARE(clip->size(), AtVoiceRate(decoded, rate));
}

QTEST_GUILESS_MAIN(WavePlayerTest)
#include "tst_waveplayer.moc"
