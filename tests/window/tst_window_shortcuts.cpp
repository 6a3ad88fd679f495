// SPDX-License-Identifier: GPL-3.0-or-later
// The command keys: the table itself (new keys only, a key per level, listed by --help and the
// rules), and each key pressed on the real window in each state, against what a click on its
// control does there; the name entry takes none of them.

#include "WindowControls.h"
#include "WindowFixture.h"

#include "KeyMap.h"
#include "PlayState.h"
#include "Shortcuts.h"
#include "SkinChooser.h"
#include "SoundSink.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <set>

using State = PlayState::State;
Q_DECLARE_METATYPE(PlayState::State)
Q_DECLARE_METATYPE(Panel)

namespace {

// Where a case starts.
enum class Start { HelpPanel, MenuPanel, Playing, Paused, Scores };

// What a key left behind.
struct Outcome {
    Panel shown = Panel::Help;
    State state = State::NoGame;
    int16_t level = 0;
    int16_t skin = 0;
    int firstSound = -1; // -1: none
    int rulesOpened = 0;
    int ended = 0;
};

bool operator==(const Outcome& a, const Outcome& b) {
    return a.shown == b.shown && a.state == b.state && a.level == b.level && a.skin == b.skin &&
           a.firstSound == b.firstSound && a.rulesOpened == b.rulesOpened && a.ended == b.ended;
}

char* toString(const Outcome& o) {
    return qstrdup(qPrintable(QStringLiteral("panel %1 state %2 level %3 skin %4 sound %5 "
                                             "rules %6 ended %7")
                                  .arg(PanelIndex(o.shown))
                                  .arg(int(o.state))
                                  .arg(o.level)
                                  .arg(o.skin)
                                  .arg(o.firstSound)
                                  .arg(o.rulesOpened)
                                  .arg(o.ended)));
}

// The keys that move, lock and pause a card and end the program: no command may take them,
// whatever the modifiers.
const std::set<int16_t> BoardKeys = {VirtualKeys::Left,  VirtualKeys::Up,    VirtualKeys::Right,
                                     VirtualKeys::Down,  VirtualKeys::Space, VirtualKeys::P,
                                     VirtualKeys::Escape};

// Counts the key presses other than the modifiers that reach an object.
struct KeysSeen final : QObject {
    int presses = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        // The modifier keys go down first, each as a key of its own.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt) ++presses;
        return false;
    }
};

} // namespace

Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(Outcome)

class WindowShortcutsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> Window() {
        auto f = std::make_unique<WindowFixture>(
            QStringList{"a.png", "b.png", "c.png"}, QStringList{},
            [this](WindowServices& s) { s.OpenRules = [this](QWidget*) { ++rules_; }; });
        rules_ = 0;
        return f;
    }

    void Reach(WindowFixture& f, Start start) {
        switch (start) {
        case Start::HelpPanel:
            break;
        case Start::MenuPanel:
            f.game->imgButton_Click(1);
            break;
        case Start::Playing:
            f.Play(0, 5, 6);
            break;
        case Start::Paused:
            f.Play(0, 5, 6);
            f.Key(Qt::Key_P);
            QCOMPARE(f.game->Play().Current(), State::Paused);
            break;
        case Start::Scores:
            f.game->imgButton_Click(3);
            break;
        }
        // The first card and the preview of a new game.
        f.Draws({6, 5});
        f.sounds.Clear();
    }

    Outcome Seen(WindowFixture& f) const {
        Outcome o;
        o.shown = f.game->Play().Shown();
        o.state = f.game->Play().Current();
        o.level = f.game->SelectedLevel();
        o.skin = f.game->Skins() ? f.game->Skins()->SelectedSkin() : -1;
        const std::vector<int> sounds = f.Sounds();
        if (!sounds.empty()) o.firstSound = sounds.front();
        o.rulesOpened = rules_;
        o.ended = f.ended;
        return o;
    }

    int rules_ = 0;

private slots:
    void tableHoldsOnlyNewKeys() {
        std::set<std::pair<int16_t, int16_t>> seen;
        for (const Shortcuts::Shortcut& s : Shortcuts::Table) {
            const std::string name = Shortcuts::KeyName(s.Key);
            QVERIFY2(seen.insert({s.Key.Code, s.Key.Modifiers}).second, name.c_str());
            QVERIFY2(!BoardKeys.count(s.Key.Code), name.c_str());
            // A plain letter or digit could be typed: every command key is a function key or
            // has Ctrl held.
            const bool functionKey =
                s.Key.Code == VirtualKeys::Pause ||
                (s.Key.Code >= VirtualKeys::F1 && s.Key.Code <= VirtualKeys::F12);
            QVERIFY2(functionKey || (s.Key.Modifiers & WindowDoor::Ctrl), name.c_str());
        }
        // Each command has a key, and each level of the table Ctrl and its number.
        for (auto action :
             {Shortcuts::Action::NewGame, Shortcuts::Action::PauseResume, Shortcuts::Action::Scores,
              Shortcuts::Action::Menu, Shortcuts::Action::Help, Shortcuts::Action::Rules,
              Shortcuts::Action::Demo, Shortcuts::Action::Quit, Shortcuts::Action::NextSkin,
              Shortcuts::Action::PreviousSkin, Shortcuts::Action::Larger,
              Shortcuts::Action::Smaller, Shortcuts::Action::NormalSize}) {
            QVERIFY(std::any_of(Shortcuts::Table.begin(), Shortcuts::Table.end(),
                                [action](const auto& s) { return s.What == action; }));
        }
        for (int16_t level = 0; level < LevelCount; ++level) {
            const auto s =
                Shortcuts::Find({int16_t(VirtualKeys::Digit0 + level + 1), WindowDoor::Ctrl});
            QVERIFY(s && s->What == Shortcuts::Action::Level && s->Level == level);
        }
        QVERIFY(
            !Shortcuts::Find({int16_t(VirtualKeys::Digit0 + LevelCount + 1), WindowDoor::Ctrl}));
        QCOMPARE(Shortcuts::KeyName({VirtualKeys::PageDown, WindowDoor::Ctrl}), "Ctrl+PageDown");
        QCOMPARE(Shortcuts::KeyName({VirtualKeys::F2, 0}), "F2");
    }

    // --help and the rules window name every key; the levels by their first and last key.
    void helpAndRulesListEveryKey() {
        QFile rules(QStringLiteral(RULES_SOURCE));
        QVERIFY(rules.open(QIODevice::ReadOnly));
        const QByteArray rulesText = rules.readAll();
        const QByteArray help = QByteArray::fromStdString(Shortcuts::HelpText("  "));
        for (const Shortcuts::Shortcut& s : Shortcuts::Table) {
            if (s.What == Shortcuts::Action::Level && s.Level != 0 && s.Level != LevelCount - 1)
                continue;
            const QByteArray name = QByteArray::fromStdString(Shortcuts::KeyName(s.Key));
            QVERIFY2(help.contains(name), name.constData());
            QVERIFY2(rulesText.contains(name), name.constData());
        }
        QVERIFY(help.contains(LevelTable[LevelCount - 1].Name));
    }

    void keys_data() {
        QTest::addColumn<Start>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Outcome>("want");
        const auto ctrl = int(Qt::ControlModifier);
        const int click = Sounds::MenuClick;
        const int chosen = Sounds::LevelChosen;
        using enum Start;
        // A new game from anywhere.
        QTest::newRow("Ctrl+N on the help") << HelpPanel << int(Qt::Key_N) << ctrl
                                            << Outcome{Panel::Board, State::Playing, 0, 0, click};
        QTest::newRow("F2 on the scores")
            << Scores << int(Qt::Key_F2) << 0 << Outcome{Panel::Board, State::Playing, 0, 0, click};
        QTest::newRow("F2 while paused")
            << Paused << int(Qt::Key_F2) << 0 << Outcome{Panel::Board, State::Playing, 0, 0, click};
        QTest::newRow("Shift+F2 is no key")
            << HelpPanel << int(Qt::Key_F2) << int(Qt::ShiftModifier) << Outcome{};
        QTest::newRow("Ctrl+Alt+N is no key")
            << HelpPanel << int(Qt::Key_N) << int(Qt::ControlModifier | Qt::AltModifier)
            << Outcome{};
        // Pause as P: the covers' sound.
        QTest::newRow("Pause pauses")
            << Playing << int(Qt::Key_Pause) << 0 << Outcome{Panel::Board, State::Paused, 0, 0, 0};
        QTest::newRow("Pause resumes")
            << Paused << int(Qt::Key_Pause) << 0 << Outcome{Panel::Board, State::Playing, 0, 0};
        QTest::newRow("Pause on the help") << HelpPanel << int(Qt::Key_Pause) << 0 << Outcome{};
        // The panels, with the click's sound; a game on the board is abandoned as by a click.
        QTest::newRow("F10 shows the menu")
            << Playing << int(Qt::Key_F10) << 0 << Outcome{Panel::Menu, State::NoGame, 0, 0, click};
        QTest::newRow("Ctrl+S shows the scores")
            << HelpPanel << int(Qt::Key_S) << ctrl
            << Outcome{Panel::Scores, State::NoGame, 0, 0, click};
        QTest::newRow("Ctrl+H shows the help") << MenuPanel << int(Qt::Key_H) << ctrl
                                               << Outcome{Panel::Help, State::NoGame, 0, 0, click};
        QTest::newRow("F1 opens the rules") << Scores << int(Qt::Key_F1) << 0
                                            << Outcome{Panel::Help, State::NoGame, 0, 0, click, 1};
        // The demo only from the help panel, where its button is.
        QTest::newRow("Ctrl+D off the help")
            << MenuPanel << int(Qt::Key_D) << ctrl << Outcome{Panel::Menu};
        // The level and the skin where they are shown.
        QTest::newRow("Ctrl+3 on the menu") << MenuPanel << int(Qt::Key_3) << ctrl
                                            << Outcome{Panel::Menu, State::NoGame, 2, 0, chosen};
        QTest::newRow("Ctrl+5 on the menu") << MenuPanel << int(Qt::Key_5) << ctrl
                                            << Outcome{Panel::Menu, State::NoGame, 4, 0, chosen};
        QTest::newRow("Ctrl+3 in a game")
            << Playing << int(Qt::Key_3) << ctrl << Outcome{Panel::Board, State::Playing};
        QTest::newRow("Ctrl+PageDown on the menu")
            << MenuPanel << int(Qt::Key_PageDown) << ctrl
            << Outcome{Panel::Menu, State::NoGame, 0, 1, chosen};
        QTest::newRow("Ctrl+PageUp goes round")
            << MenuPanel << int(Qt::Key_PageUp) << ctrl
            << Outcome{Panel::Menu, State::NoGame, 0, 2, chosen};
        QTest::newRow("Ctrl+PageDown on the help")
            << HelpPanel << int(Qt::Key_PageDown) << ctrl << Outcome{};
        // Quit as the exit control: the windows unloaded, the program ended, not cut short.
        QTest::newRow("Ctrl+Q in a game") << Playing << int(Qt::Key_Q) << ctrl
                                          << Outcome{Panel::Board, State::Playing, 0, -1, -1, 0, 1};
    }
    void keys() {
        QFETCH(Start, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(Outcome, want);
        auto f = Window();
        Reach(*f, start);
        QTest::keyClick(f->game.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Seen(*f), want);
        QCOMPARE(f->exitedAtOnce, 0);
        QCOMPARE(f->errors, QStringList());
        if (want.ended) QVERIFY(!f->game->Card() && !f->game->isVisible());
    }

    // While the name entry is open no command key does anything, nor reaches the name box;
    // the box still takes what the player types.
    void nameEntryTakesNoCommand() {
        auto f = Window();
        f->Play(1, 5, 6);
        f->Draws({7});
        f->Card().CardsUsed(99);
        f->Card().Score(500);
        f->Key(Qt::Key_Space);
        QCOMPARE(f->game->Play().Current(), State::NameEntry);
        QLineEdit* box = Controls(*f->game).txtName;
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        box->setText(QStringLiteral("Ada"));
        box->setCursorPosition(1);
        KeysSeen reached;
        box->installEventFilter(&reached);
        f->sounds.Clear();
        for (const Shortcuts::Shortcut& s : Shortcuts::Table) {
            const std::string name = Shortcuts::KeyName(s.Key);
            QTest::keyClick(box, QtKey(s.Key.Code),
                            QtModifiers(s.Key.Modifiers) | KeypadOf(s.Key.Code));
            QVERIFY2(f->game->Play().Current() == State::NameEntry, name.c_str());
            QVERIFY2(box->text() == QStringLiteral("Ada"), name.c_str());
            QVERIFY2(reached.presses == 0, name.c_str());
        }
        box->removeEventFilter(&reached);
        box->end(false);
        QCOMPARE(f->Sounds(), std::vector<int>{});
        QCOMPARE(rules_, 0);
        QCOMPARE(f->ended, 0);
        QTest::keyClicks(box, QStringLiteral("x"));
        QCOMPARE(box->text(), QStringLiteral("Adax"));
    }

    // A command key held down gives its command once.
    void aHeldKeyGivesOneCommand() {
        auto f = Window();
        f->game->imgButton_Click(1);
        f->sounds.Clear();
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_PageDown, Qt::ControlModifier, QString(), true);
        QApplication::sendEvent(f->game.get(), &repeat);
        QCOMPARE(f->game->Skins()->SelectedSkin(), int16_t(0));
        QTest::keyClick(f->game.get(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(f->game->Skins()->SelectedSkin(), int16_t(1));
    }

private:
    // The Qt key and modifiers of a key of the table, as the keyboard gives them.
    static Qt::Key QtKey(int16_t code) {
        for (int qt : {int(Qt::Key_Pause), int(Qt::Key_PageUp), int(Qt::Key_PageDown),
                       int(Qt::Key_Plus), int(Qt::Key_Minus), int(Qt::Key_Equal)}) {
            if (KeyMap::VirtualKey(qt) == code) return Qt::Key(qt);
        }
        if (code == VirtualKeys::KeypadPlus) return Qt::Key_Plus;
        if (code == VirtualKeys::KeypadMinus) return Qt::Key_Minus;
        if (code >= VirtualKeys::F1 && code <= VirtualKeys::F12)
            return Qt::Key(Qt::Key_F1 + code - VirtualKeys::F1);
        if (code >= VirtualKeys::Digit0 && code < VirtualKeys::Digit0 + 10)
            return Qt::Key(Qt::Key_0 + code - VirtualKeys::Digit0);
        return Qt::Key(Qt::Key_A + code - VirtualKeys::LetterA);
    }
    static Qt::KeyboardModifiers KeypadOf(int16_t code) {
        const bool keypad = code == VirtualKeys::KeypadPlus || code == VirtualKeys::KeypadMinus;
        return keypad ? Qt::KeypadModifier : Qt::NoModifier;
    }
    static Qt::KeyboardModifiers QtModifiers(int16_t flags) {
        Qt::KeyboardModifiers held;
        if (flags & WindowDoor::Ctrl) held |= Qt::ControlModifier;
        if (flags & WindowDoor::Shift) held |= Qt::ShiftModifier;
        if (flags & WindowDoor::Alt) held |= Qt::AltModifier;
        return held;
    }
};

WINDOW_TEST_MAIN(WindowShortcutsTest)
#include "tst_window_shortcuts.moc"
