// The player where no sound server runs: it loads, refuses to play, never blocks and never
// changes the game; and the sound file's lookup and caching, which work without a device.

#include "GameStage.h"
#include "RandomSource.h"
#include "Sleeper.h"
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
    mdlSound::LoadSounds();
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
            while (mdlGlobalVars::Cell(target).Quantity != mdlGlobalVars::NoAttribute)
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
    for (int s = 0; s < 16; ++s) result.Board.push_back(mdlGlobalVars::Cell(s).Id);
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

QTEST_GUILESS_MAIN(WavePlayerTest)
#include "tst_waveplayer.moc"
