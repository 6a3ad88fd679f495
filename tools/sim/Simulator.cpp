// SPDX-License-Identifier: GPL-3.0-or-later
#include "Simulator.h"

#include "DemoDump.h"
#include "HighScores.h"
#include "JsonLine.h"
#include "frmGame.h"
#include "mdlRegistry.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

// Feeds script commands to the real window and reads its state back as JSON. The constructor wires
// the window to recording or silent services, to temporary folders and to callbacks that only take
// notes; Run then turns one command into one or more window calls, and StateLine describes the
// result. They share printed_, which Run resets, so StateLine belongs right after the Run it
// reports on. A failed draw is both noted and rethrown here, and Run picks the note up once the
// window's handler has returned.
int SimRandom::Draw(int bound) {
    try {
        return stream_.Draw(bound);
    } catch (const std::exception& failure) {
        // A handler that draws again after a failure cannot replace the first message, which is
        // the one reported.
        if (failure_.isEmpty()) failure_ = QString::fromUtf8(failure.what());
        throw;
    }
}

// Empties failure_ while handing it over, so a failure already reported is not thrown again by the
// next Run.
QString SimRandom::TakeFailure() {
    return std::exchange(failure_, QString());
}

// The window gets bare pointers to members and lambdas that capture this, so the members must
// outlive it. That holds because game_ is declared last in the class and is therefore destroyed
// first.
Simulator::Simulator(const QString& programFolder) {
    WindowServices services;
    services.Random = &random_;
    services.Sound = &sounds_;
    services.Sleep = &noWaits_;
    services.ProgramFolder = programFolder;
    services.Events = &events_;
    services.DumpFolders = {dumps_.path()};
    services.ShowNotice = [](const QString&) {}; // the state line shows the dump itself
    services.ShowError = [this](const QString& description) { shownErrors_ << description; };
    // Only a flag is set: the handler that asked for the end returns normally, and StateLine can
    // still report the final state.
    services.EndProgram = [this] { exited_ = true; };
    services.ExitAtOnce = [this] { exited_ = true; };
    // Each run plays against a fresh high-score table of its own, never the player's.
    mdlRegistry::SetStoreFile(store_.path() + QStringLiteral("/registry.json"));
    // The turn timers fire only when the script says so, also while the demo lets events run.
    services.TimersFireOnCall = true;
    mdlRegistry::SetWriteObserver(
        [this](const QString&, const QString&, const QString&, bool) { tableStale_ = true; });
    game_ = std::make_unique<frmGame>(services);
    game_->Form_Load();
    // What loading played (the first skin being chosen) is no command's doing.
    sounds_.Clear();
}

// The observer captures this but is held by mdlRegistry, outside this object. It is replaced
// before the members go, so neither a write during the window's destruction nor a later one
// reaches a dying Simulator.
Simulator::~Simulator() {
    mdlRegistry::SetWriteObserver({});
}

QStringList Simulator::TakeShownErrors() {
    return std::exchange(shownErrors_, QStringList());
}

void Simulator::Run(const SimCommand& command) {
    using namespace WindowDoor;
    // A command without numbers acts as if it had been given 0.
    const int value = command.values.empty() ? 0 : command.values.front();
    const auto arg = static_cast<int16_t>(value);
    frmGame& game = *game_;
    // The pointer stays over the square it last entered.
    const int16_t pointer = game.LastSquare();
    const auto button = static_cast<MouseButton>(arg);
    // Cleared before the dispatch and set only after ClickPrint returns, so a dump is never
    // attributed to a later command.
    printed_ = false;
    switch (command.kind) {
    case SimCommand::Kind::Rand:
        // The window is not touched here; the values wait in the stream, in the order given, for
        // draws made by later commands.
        for (int v : command.values) random_.Append(v);
        break;
    case SimCommand::Kind::Level:
        game.ChooseLevel(LevelAt(value));
        break;
    case SimCommand::Kind::Button:
        game.Click(static_cast<MenuButton>(arg));
        break;
    case SimCommand::Kind::Move:
        game.Point(arg, Pointer::Enter);
        break;
    case SimCommand::Kind::Release:
        game.Point(pointer, Pointer::Release, button);
        break;
    case SimCommand::Kind::Press:
        game.Point(pointer, Pointer::Press, button);
        break;
    // A double click as the platform reports it: press, release, double-click press, release.
    case SimCommand::Kind::Double:
        for (Pointer what :
             {Pointer::Press, Pointer::Release, Pointer::DoubleClick, Pointer::Release}) {
            // The square was read once before the switch, so all four events go to the same one
            // even if an early event changes the game.
            game.Point(pointer, what, button);
        }
        break;
    case SimCommand::Kind::Key:
        // Values {65, 2} press code 65 with modifiers 2; {65} alone presses it with NoModifier.
        game.PressKey({arg, static_cast<int16_t>(command.values.size() > 1 ? command.values[1]
                                                                           : NoModifier)});
        break;
    case SimCommand::Kind::Timeout:
        game.Fire(Timer::TurnTimeOut);
        break;
    case SimCommand::Kind::Tick:
        game.Fire(Timer::BarTick);
        break;
    case SimCommand::Kind::Name:
        game.TypeName(command.text);
        break;
    case SimCommand::Kind::Ok:
        game.ClickOk();
        break;
    case SimCommand::Kind::Demo:
        game.ClickDemo();
        break;
    case SimCommand::Kind::Print:
        game.ClickPrint();
        printed_ = true;
        break;
    }
    // Reached also when a handler caught the failed draw and returned as usual; without this check
    // the command would pass for a success.
    const QString failure = random_.TakeFailure();
    if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
}

namespace {

// The comma goes before each element but the first, so 1, 2, 3 gives [1,2,3] and an empty
// container gives [].
template <typename Values> QByteArray NumberArray(const Values& values) {
    QByteArray out = "[";
    for (qsizetype i = 0; i < qsizetype(values.size()); ++i) {
        if (i) out += ',';
        out += QByteArray::number(values[i]);
    }
    return out + ']';
}

// Gives a finished JSON object, which StateLine must insert with Raw; String would quote it.
QByteArray TimerObject(const BoardSnapshot::Timer& timer) {
    return JsonLine().Key("on").Bool(timer.On).Key("ms").Number(timer.Interval).Close();
}

// The order of the tests decides the form: a lock sound becomes "space" whatever its other fields
// hold, then a nonzero Resource is written as a number, and only what remains is written by its
// File.
QByteArray SoundArray(const std::vector<SoundEvent>& events) {
    QByteArray out = "[";
    for (size_t i = 0; i < events.size(); ++i) {
        if (i) out += ',';
        const SoundEvent& e = events[i];
        if (e.IsLockSound()) {
            out += "\"space\"";
        } else if (e.Resource != 0) {
            out += QByteArray::number(e.Resource);
        } else {
            out += JsonString(e.File);
        }
    }
    return out + ']';
}

} // namespace

// Only this run writes its store, and every write passes the store's observer: the table is
// read again only after a write.
QByteArray Simulator::TableArray() {
    if (!tableStale_) return table_;
    QByteArray table = "[";
    const auto rows = HighScores::ReadTable();
    for (int r = 0; r < HighScores::RowCount; ++r) {
        if (r) table += ',';
        table += '[';
        AppendJsonString(table, rows[r].Name);
        table += ',';
        AppendJsonString(table, rows[r].Date);
        table += ',';
        AppendJsonString(table, rows[r].Score);
        table += ']';
    }
    table_ = table + ']';
    // Cleared only once table_ holds the new text, so an exception while reading leaves the table
    // stale and the next call tries again.
    tableStale_ = false;
    return table_;
}

// One snapshot supplies all board values, so they belong to the same moment; sounds, table and
// dump come from the simulator's own members.
QByteArray Simulator::StateLine(const QString& commandText) {
    const WindowDoor::Snapshot shot = game_->Snapshot();
    const BoardSnapshot& board = shot.Board;

    // Squares holds structs, so their pictures are copied into a plain array that NumberArray can
    // write.
    std::array<int, 16> squares{};
    for (int s = 0; s < 16; ++s) squares[s] = board.Squares[s].Picture;

    JsonLine line;
    line.Key("cmd").String(commandText);
    line.Key("score").Number(board.Score);
    line.Key("serie").Number(board.SerieScore);
    line.Key("used").Number(board.CardsUsed);
    line.Key("left").String(board.CardsLeftCaption);
    line.Key("lblScore").String(board.ScoreCaption);
    line.Key("lblSerieScore").String(board.SerieScoreCaption);
    line.Key("inMatrix").Number(board.CardsInMatrix);
    line.Key("pos").Number(board.PosCurrentCard);
    line.Key("current").Number(board.CurrentCard);
    line.Key("next").Number(board.NextCard);
    line.Key("level").Number(board.Level);
    line.Key("rnd").Bool(board.InputLocked);
    line.Key("matrix").Raw(NumberArray(board.Matrix));
    line.Key("squares").Raw(NumberArray(squares));
    line.Key("temp").Number(board.Temp);
    line.Key("preview").Number(board.Preview);
    line.Key("timer1").Raw(TimerObject(board.TurnTimer));
    line.Key("timer2").Raw(TimerObject(board.BarTimer));
    line.Key("bar").Number(board.Bar);
    line.Key("panel").Number(PanelIndex(shot.Shown));
    line.Key("sounds").Raw(SoundArray(sounds_.Take()));
    line.Key("entry").Bool(shot.EntryOpen);
    line.Key("table").Raw(TableArray());
    // Only a window the player resized says its size: every older script's lines stay as they
    // were.
    if (shot.ZoomPercent != 100) line.Key("zoom").Number(shot.ZoomPercent);
    if (printed_) {
        // This is the folder given to the window as its only dump folder. If the file cannot be
        // opened, the key is still written, as null, and the run goes on.
        QFile dump(QDir(dumps_.path()).filePath(QLatin1String(DemoDump::FileName)));
        if (dump.open(QIODevice::ReadOnly)) {
            line.Key("dump").String(QString::fromLatin1(dump.readAll()));
        } else {
            line.Key("dump").Raw("null");
        }
    }
    if (exited_) line.Key("exited").Bool(true);
    return line.Close();
}
