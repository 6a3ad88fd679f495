#include "Simulator.h"

#include "DemoDump.h"
#include "HighScores.h"
#include "frmGame.h"
#include "mdlRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

int SimRandom::Draw(int bound) {
    try {
        return stream_.Draw(bound);
    } catch (const std::exception& failure) {
        if (failure_.isEmpty()) failure_ = QString::fromUtf8(failure.what());
        throw;
    }
}

QString SimRandom::TakeFailure() {
    return std::exchange(failure_, QString());
}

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
    services.EndProgram = [this] { exited_ = true; };
    services.ExitAtOnce = [this] { exited_ = true; };
    // Each run plays against a fresh high-score table of its own, never the player's.
    mdlRegistry::SetStoreFile(store_.path() + QStringLiteral("/registry.json"));
    // The turn timers fire only when the script says so, also while the demo lets events run.
    services.TimersFireOnCall = true;
    game_ = std::make_unique<frmGame>(services);
    game_->Form_Load();
    // What loading played (the first skin being chosen) is no command's doing.
    sounds_.Clear();
}

Simulator::~Simulator() = default;

QStringList Simulator::TakeShownErrors() {
    return std::exchange(shownErrors_, QStringList());
}

void Simulator::Run(const SimCommand& command) {
    using namespace WindowDoor;
    const int value = command.values.empty() ? 0 : command.values.front();
    const auto arg = static_cast<int16_t>(value);
    frmGame& game = *game_;
    // The pointer stays over the square it last entered.
    const int16_t pointer = game.Snapshot().LastSquare;
    const auto button = static_cast<MouseButton>(arg);
    printed_ = false;
    switch (command.kind) {
    case SimCommand::Kind::Rand:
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
            game.Point(pointer, what, button);
        }
        break;
    case SimCommand::Kind::Key:
        game.PressKey({arg, NoModifier});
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
    const QString failure = random_.TakeFailure();
    if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
}

namespace {

// A JSON string, escaped by Qt: the array's brackets are cut off.
QByteArray JsonString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// Writes a JSON object with its keys in the order they are added (QJsonObject would sort them).
class JsonLine {
public:
    JsonLine& Key(const char* name) {
        out_ += first_ ? "{\"" : ",\"";
        first_ = false;
        out_ += name;
        out_ += "\":";
        return *this;
    }
    JsonLine& Number(qint64 value) {
        out_ += QByteArray::number(value);
        return *this;
    }
    JsonLine& Bool(bool value) {
        out_ += value ? "true" : "false";
        return *this;
    }
    JsonLine& String(const QString& text) {
        out_ += JsonString(text);
        return *this;
    }
    JsonLine& Raw(const QByteArray& json) {
        out_ += json;
        return *this;
    }
    QByteArray Close() { return out_ + '}'; }

private:
    QByteArray out_;
    bool first_ = true;
};

template <typename Values> QByteArray NumberArray(const Values& values) {
    QByteArray out = "[";
    for (qsizetype i = 0; i < qsizetype(values.size()); ++i) {
        if (i) out += ',';
        out += QByteArray::number(values[i]);
    }
    return out + ']';
}

QByteArray TimerObject(const BoardSnapshot::Timer& timer) {
    return JsonLine().Key("on").Bool(timer.On).Key("ms").Number(timer.Interval).Close();
}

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

QByteArray Simulator::StateLine(const QString& commandText) {
    const WindowDoor::Snapshot shot = game_->Snapshot();
    const BoardSnapshot& board = shot.Board;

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
    QByteArray table = "[";
    for (int r = 0; r < HighScores::RowCount; ++r) {
        if (r) table += ',';
        const HighScores::Row& row = shot.Table[r];
        table += '[' + JsonString(row.Name) + ',' + JsonString(row.Date) + ',' +
                 JsonString(row.Score) + ']';
    }
    line.Key("table").Raw(table + ']');
    if (printed_) {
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
