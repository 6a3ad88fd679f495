// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real main window on Qt's offscreen platform, over a private program folder whose art
// folder holds generated card sheets; random draws are dictated, sounds and waits recorded.

#include "DemoRecording.h"
#include "GameFonts.h"
#include "RecordingEventWaiter.h"
#include "RecordingSleeper.h"
#include "RecordingSoundSink.h"
#include "ScriptedRandom.h"
#include "SquareWidget.h"
#include "WindowControls.h"
#include "clsCard.h"
#include "frmGame.h"
#include "mdlGlobalVars.h"
#include "mdlRegistry.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

// The colour that fills cell n of generated sheet `sheet`: tests tell cells apart by it.
// Sheets 0 to 16 differ in blue.
inline QColor CellColour(int sheet, int n) {
    return QColor(40 + 5 * n, 200 - 4 * n, (30 + 60 * sheet) % 256);
}

// A 180 x 780 sheet of 60 x 60 cells, each filled with its own colour.
inline QImage MakeSheet(int sheet) {
    QImage image(180, 780, QImage::Format_RGB32);
    QPainter p(&image);
    for (int n = 0; n < 39; ++n)
        p.fillRect((n % 3) * 60, (n / 3) * 60, 60, 60, CellColour(sheet, n));
    return image;
}

struct WindowFixture {
    // `skins` go into Art/ beside the program, `userSkins` (sheets numbered after them) into the
    // player's skins folder; `adjust` may change the services before the window is made.
    explicit WindowFixture(const QStringList& skins = {"sea.png"},
                           const QStringList& userSkins = {},
                           const std::function<void(WindowServices&)>& adjust = {}) {
        QDir(dir.path()).mkpath("Art");
        for (int i = 0; i < skins.size(); ++i) {
            MakeSheet(i).save(dir.path() + "/Art/" + skins[i], "PNG");
        }
        if (!userSkins.isEmpty()) QDir().mkpath(UserArtFolder());
        for (int i = 0; i < userSkins.size(); ++i) {
            MakeSheet(int(skins.size()) + i).save(UserArtFolder() + userSkins[i], "PNG");
        }
        // A high-score table of the test's own.
        mdlRegistry::SetStoreFile(dir.path() + "/registry.json");
        services.Random = &random;
        services.Sound = &sounds;
        services.Sleep = &waits;
        services.Events = &events;
        services.ProgramFolder = dir.path();
        services.DumpFolders = {dir.path()};
        services.ShowNotice = [this](const QString& text) { notices << text; };
        services.ShowError = [this](const QString& text) { errors << text; };
        services.EndProgram = [this] { ++ended; };
        services.ExitAtOnce = [this] { ++exitedAtOnce; };
        services.Ask = [this](const QString& question) {
            questions << question;
            return answer;
        };
        services.Tell = [this](const QString& message) { told << message; };
        services.UserArtFolder = UserArtFolder();
        if (adjust) adjust(services);
        game = std::make_unique<frmGame>(services);
        game->Form_Load();
        game->show();
        QApplication::setActiveWindow(game.get());
        if (!QTest::qWaitForWindowExposed(game.get())) qWarning("the window was never exposed");
    }

    void Draws(std::initializer_list<int> values) {
        for (int v : values) random.Append(v);
    }
    // "play" with the level chosen first; the first card and the preview as given.
    void Play(int16_t level, int16_t first, int16_t next) {
        game->lblClass_Click(level);
        Draws({next, first});
        game->imgButton_Click(0);
        sounds.Clear();
        waits.Clear();
    }
    std::vector<int> Sounds() const {
        std::vector<int> out;
        for (const SoundEvent& e : sounds.Events()) out.push_back(e.IsLockSound() ? 0 : e.Resource);
        return out;
    }
    clsCard& Card() { return *game->Card(); }
    GameStage& Stage() { return game->Stage(); }
    void Key(Qt::Key key) { QTest::keyClick(game.get(), key); }
    // The pointer onto a widget; from a corner first, as a move to where the pointer already is
    // (left there by an earlier window) reports nothing.
    void Hover(QWidget* widget, QPoint at) {
        QTest::mouseMove(game.get(), QPoint(398, 410));
        QTest::mouseMove(widget, at);
    }
    void Click(int16_t square, Qt::MouseButton button = Qt::LeftButton) {
        Hover(Controls(*game).picMat[square], QPoint(30, 30));
        QTest::mouseClick(Controls(*game).picMat[square], button, {}, QPoint(30, 30));
    }

    QString ArtFolder() const { return dir.path() + "/Art/"; }
    QString UserArtFolder() const { return dir.path() + "/share/Quatrelo/Art/"; }

    QTemporaryDir dir;
    ScriptedRandom random;
    RecordingSoundSink sounds;
    RecordingSleeper waits;
    RecordingEventWaiter events;
    WindowServices services;
    QStringList errors;
    QStringList notices;
    QStringList questions; // asked through the question service, each answered by `answer`
    bool answer = true;
    QStringList told;
    int ended = 0;
    int exitedAtOnce = 0;
    std::unique_ptr<frmGame> game;
};

using IntList = std::vector<int>;
Q_DECLARE_METATYPE(IntList)

// A QApplication with the game's fonts for every window test.
#define WINDOW_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char** argv) {                                                              \
        QApplication app(argc, argv);                                                              \
        QStandardPaths::setTestModeEnabled(true);                                                  \
        GameFonts::Load();                                                                         \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
