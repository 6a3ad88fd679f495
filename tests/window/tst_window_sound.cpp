// SPDX-License-Identifier: GPL-3.0-or-later
// The sound switch as a player uses it: a click on it or Ctrl+M turns every sound off and on,
// its picture and its reading for screen readers follow, the choice outlasts the window (a
// window made later over the same settings starts silent, before it loads any sound), and a
// settings file that is not ours is left alone. With the real player, a window that starts
// silent never opens its voice.

#include "WindowFixture.h"

#include "QuatreloArt.h"
#include "SoundSwitch.h"
#include "UserSettings.h"
#include "WavePlayer.h"
#include "WindowPictures.h"

#include <QAccessible>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

QImage Look(bool on, const char* look) {
    return WindowPictures::Image(QFileInfo(QuatreloArt::sound(on, look)).fileName())
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Shown(SoundSwitch* sound) {
    return sound->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QString Reading(QWidget* widget, QAccessible::Text text) {
    return QAccessible::queryAccessibleInterface(widget)->text(text);
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

enum class Way { Click, Key, KeyOnAnotherPanel, FrontDoorKey };

} // namespace

Q_DECLARE_METATYPE(Way)

class WindowSoundTest : public QObject {
    Q_OBJECT

private:
    // A window made where an earlier one was may find the pointer over its switch.
    static void AwayFromTheSwitch(WindowFixture& f) {
        f.Hover(Controls(*f.game).imgSound, QPoint(8, 8));
        QTest::mouseMove(f.game.get(), QPoint(200, 30));
        f.sounds.Clear();
    }
    static void Switch(WindowFixture& f, Way way) {
        if (way == Way::Click) {
            f.Hover(Controls(*f.game).imgSound, QPoint(8, 8));
            QTest::mouseClick(Controls(*f.game).imgSound, Qt::LeftButton, {}, QPoint(8, 8));
        } else if (way == Way::FrontDoorKey) {
            f.game->PressKey({int16_t(VirtualKeys::LetterA + ('M' - 'A')), WindowDoor::Ctrl});
        } else {
            QTest::keyClick(f.game.get(), Qt::Key_M, Qt::ControlModifier);
        }
    }

private slots:
    void switchesByClickAndByKey_data() {
        QTest::addColumn<Way>("way");
        QTest::newRow("click") << Way::Click;
        QTest::newRow("Ctrl+M") << Way::Key;
        QTest::newRow("Ctrl+M in the menu panel") << Way::KeyOnAnotherPanel;
        QTest::newRow("Ctrl+M through the front door") << Way::FrontDoorKey;
    }
    void switchesByClickAndByKey() {
        QFETCH(Way, way);
        WindowFixture f;
        AwayFromTheSwitch(f);
        SoundSwitch* sound = Controls(*f.game).imgSound;
        QVERIFY(sound->isVisible());
        QVERIFY(!f.sounds.Muted());
        QCOMPARE(Reading(sound, QAccessible::Name), QString("sound"));
        QCOMPARE(QAccessible::queryAccessibleInterface(sound)->role(), QAccessible::Button);
        if (way == Way::KeyOnAnotherPanel) f.game->imgButton_Click(1);
        f.sounds.Clear();
        const int panel = f.game->VisiblePanel();
        for (bool on : {false, true, false}) {
            Switch(f, way);
            QCOMPARE(sound->SoundOn(), on);
            QCOMPARE(f.sounds.Muted(), !on);
            QCOMPARE(f.game->Snapshot().SoundOn, on);
            QCOMPARE(UserSettings::SoundOn(), on);
            QCOMPARE(Reading(sound, QAccessible::Value), QString(on ? "on" : "off"));
            const char* look = way == Way::Click ? "hover" : "";
            QCOMPARE(Shown(sound), Look(on, look));
            QVERIFY(sound->toolTip().contains(SoundSwitch::KeyText()));
        }
        // Nothing else happened: no sound asked for, no panel changed.
        QCOMPARE(f.Sounds(), IntList{});
        QCOMPARE(f.game->VisiblePanel(), panel);
    }

    // On the board during a game Ctrl+M moves, locks and pauses nothing; M alone, held Ctrl+M
    // repeating and Ctrl+Shift+M leave the sound as it is.
    void theKeyDoesNothingElse() {
        WindowFixture f;
        f.Play(0, 5, 6);
        const int16_t at = f.Card().PosCurrentCard();
        QTest::keyClick(f.game.get(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(f.sounds.Muted());
        QCOMPARE(f.Card().PosCurrentCard(), at);
        QVERIFY(!f.game->Paused());
        QCOMPARE(f.Sounds(), IntList{});
        QTest::keyClick(f.game.get(), Qt::Key_M);
        QTest::keyClick(f.game.get(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_M, Qt::ControlModifier, QString(), true);
        QApplication::sendEvent(f.game.get(), &repeat);
        QVERIFY(f.sounds.Muted());
        QCOMPARE(f.Card().PosCurrentCard(), at);
        // The board's keys go on working.
        f.Key(Qt::Key_Right);
        QVERIFY(f.Card().PosCurrentCard() != at);
    }

    // In the name entry the key switches the sound and types nothing into the box.
    void theKeyInTheNameEntry() {
        WindowFixture f;
        f.Play(1, 5, 6);
        f.Draws({7});
        f.Card().CardsUsed(99);
        f.Card().Score(500);
        f.Key(Qt::Key_Space);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Controls(*f.game).txtName));
        Controls(*f.game).txtName->clear();
        QTest::keyClicks(Controls(*f.game).txtName, "Ada");
        QTest::keyClick(Controls(*f.game).txtName, Qt::Key_M, Qt::ControlModifier);
        QVERIFY(f.sounds.Muted());
        QCOMPARE(Controls(*f.game).txtName->text(), QString("Ada"));
        QVERIFY(f.game->Snapshot().EntryOpen);
    }

    // Under the pointer, held down, and released away from it: the press changes nothing.
    void looksUnderThePointer() {
        WindowFixture f;
        AwayFromTheSwitch(f);
        SoundSwitch* sound = Controls(*f.game).imgSound;
        QCOMPARE(Shown(sound), Look(true, ""));
        f.Hover(sound, QPoint(8, 8));
        QCOMPARE(Shown(sound), Look(true, "hover"));
        QTest::mousePress(sound, Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(Shown(sound), Look(true, "pressed"));
        QTest::mouseRelease(sound, Qt::LeftButton, {}, QPoint(60, 8));
        QVERIFY(sound->SoundOn());
        QVERIFY(!f.sounds.Muted());
        QCOMPARE(Shown(sound), Look(true, "hover"));
        AwayFromTheSwitch(f);
        QCOMPARE(Shown(sound), Look(true, ""));
        for (const char* look : {"", "hover", "pressed"})
            QVERIFY(Look(true, look) != Look(false, look));
    }

    // Two windows, one after the other, over the same settings: the second starts silent, and
    // is silent before it loads its sounds.
    void rememberedAcrossARestart() {
        QTemporaryDir shared;
        const QString store = shared.filePath("registry.json");
        const auto sameFolder = [&](bool* mutedAtLoad) {
            return [&store, mutedAtLoad](WindowServices& services) {
                mdlRegistry::SetStoreFile(store);
                auto* sink = static_cast<RecordingSoundSink*>(services.Sound);
                services.LoadSounds = [sink, mutedAtLoad] { *mutedAtLoad = sink->Muted(); };
            };
        };
        bool mutedAtLoad = true;
        {
            WindowFixture first({"sea.png"}, {}, sameFolder(&mutedAtLoad));
            QVERIFY(!mutedAtLoad);
            Switch(first, Way::Click);
            QVERIFY(first.sounds.Muted());
        }
        QVERIFY(QFile::exists(shared.filePath("settings.json")));
        {
            WindowFixture second({"sea.png"}, {}, sameFolder(&mutedAtLoad));
            AwayFromTheSwitch(second);
            QVERIFY(mutedAtLoad);
            QVERIFY(second.sounds.Muted());
            QVERIFY(!Controls(*second.game).imgSound->SoundOn());
            QCOMPARE(Shown(Controls(*second.game).imgSound), Look(false, ""));
            QCOMPARE(Reading(Controls(*second.game).imgSound, QAccessible::Value), QString("off"));
            Switch(second, Way::Key);
            QVERIFY(!second.sounds.Muted());
        }
        {
            WindowFixture third({"sea.png"}, {}, sameFolder(&mutedAtLoad));
            QVERIFY(!mutedAtLoad);
            QVERIFY(Controls(*third.game).imgSound->SoundOn());
        }
    }

    // A link where the settings go, to settings that say "off": not followed, so sound is on;
    // the switch works for the run, and the link and its target stay as they are.
    void aLinkAtTheSettingsPlace() {
        QTemporaryDir shared;
        const QString store = shared.filePath("registry.json");
        const QString target = shared.filePath("theirs.json");
        const QByteArray theirs("{\"HKEY_CURRENT_USER\": {\"Settings\": {\"Sound\": \"off\"}}}");
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(theirs);
        }
        QVERIFY(QFile::link(target, shared.filePath("settings.json")));
        WindowFixture f({"sea.png"}, {},
                        [&](WindowServices&) { mdlRegistry::SetStoreFile(store); });
        QVERIFY(Controls(*f.game).imgSound->SoundOn());
        Switch(f, Way::Key);
        QVERIFY(f.sounds.Muted());
        QVERIFY(QFileInfo(shared.filePath("settings.json")).isSymLink());
        QCOMPARE(ReadBytes(target), theirs);
    }

    // The real player: a window that starts silent has the player load its sounds but open no
    // voice; sound turned on opens it for the next sound.
    void theRealPlayerStaysClosed() {
        WindowFixture writer;
        QVERIFY(UserSettings::SetSoundOn(false));
        const QString store = mdlRegistry::StoreFile();
        WavePlayer player;
        WindowFixture f({"sea.png"}, {}, [&](WindowServices& services) {
            mdlRegistry::SetStoreFile(store);
            services.Sound = &player;
            services.LoadSounds = [&player] { player.LoadSounds(); };
        });
        QVERIFY(player.Muted());
        QVERIFY(player.Sound(104)); // loaded all the same
        f.game->imgButton_Click(1);
        QCOMPARE(player.DeviceState(), WavePlayer::Device::Closed);
        Switch(f, Way::Key);
        QVERIFY(!player.Muted());
        QVERIFY(player.DeviceState() != WavePlayer::Device::Closed);
    }
};

WINDOW_TEST_MAIN(WindowSoundTest)
#include "tst_window_sound.moc"
