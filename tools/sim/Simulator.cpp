#include "Simulator.h"

#include "ControlLabel.h"
#include "DemoDump.h"
#include "GameStage.h"
#include "HighScores.h"
#include "JsonLine.h"
#include "QtTurnTimer.h"
#include "TimeBar.h"
#include "TurnTimer.h"
#include "clsCard.h"
#include "frmGame.h"
#include "mdlGlobalVars.h"
#include "mdlRegistry.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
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
    mdlRegistry::SetWriteObserver(
        [this](const QString&, const QString&, const QString&, bool) { tableStale_ = true; });
    game_ = std::make_unique<frmGame>(services);
    game_->Form_Load();
    // The turn timers fire only when the script says so, also while the demo lets events run.
    game_->Timer1->blockSignals(true);
    game_->Timer2->blockSignals(true);
    // What loading played (the first skin being chosen) is no command's doing.
    sounds_.Clear();
}

Simulator::~Simulator() {
    mdlRegistry::SetWriteObserver({});
}

QStringList Simulator::TakeShownErrors() {
    return std::exchange(shownErrors_, QStringList());
}

// The squares are children of the board panel: while it is hidden they receive no events.
bool Simulator::BoardShown() const {
    return game_->VisiblePanel() == 0;
}

void Simulator::Run(const SimCommand& command) {
    const int value = command.values.empty() ? 0 : command.values.front();
    const auto arg = static_cast<int16_t>(value);
    frmGame& game = *game_;
    GameStage& stage = game.Stage();
    printed_ = false;
    switch (command.kind) {
    case SimCommand::Kind::Rand:
        for (int v : command.values) random_.Append(v);
        break;
    case SimCommand::Kind::Level:
        game.lblClass_Click(arg);
        break;
    case SimCommand::Kind::Button:
        // A disabled button (the name entry holds the menu) takes no click.
        if (game.imgButton[value]->isEnabled()) game.imgButton_Click(arg);
        break;
    case SimCommand::Kind::Move:
        if (BoardShown()) game.picMat_MouseMove(arg);
        break;
    // The pointer stays over the square it last entered.
    case SimCommand::Kind::Release:
        if (BoardShown()) game.picMat_MouseUp(game.LastSquare(), arg);
        break;
    case SimCommand::Kind::Press:
        if (BoardShown()) game.picMat_MouseDown(game.LastSquare(), arg);
        break;
    // A double click as the platform reports it: press, release, double-click press, release.
    case SimCommand::Kind::Double:
        if (!BoardShown()) break;
        game.picMat_MouseDown(game.LastSquare(), arg);
        game.picMat_MouseUp(game.LastSquare(), arg);
        game.picMat_DblClick(game.LastSquare(), arg);
        game.picMat_MouseUp(game.LastSquare(), arg);
        break;
    case SimCommand::Kind::Key:
        game.Form_KeyDown(arg, 0);
        break;
    case SimCommand::Kind::Timeout:
        if (stage.Timer1->WouldFire()) game.Timer1_Timer();
        break;
    case SimCommand::Kind::Tick:
        if (stage.Timer2->WouldFire()) game.Timer2_Timer();
        break;
    case SimCommand::Kind::Name:
        game.txtName->setText(command.text);
        break;
    case SimCommand::Kind::Ok:
        if (game.picEnterName->isVisibleTo(&game)) game.cmdOk_Click();
        break;
    // The demo button is on the help panel; the demo runs to its end before the next command.
    case SimCommand::Kind::Demo:
        if (game.VisiblePanel() == 2) game.cmdDemo_Click();
        break;
    case SimCommand::Kind::Print:
        game.cmdPrint_Click();
        printed_ = true;
        break;
    }
    const QString failure = random_.TakeFailure();
    if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
}

namespace {

template <typename Values> QByteArray NumberArray(const Values& values) {
    QByteArray out = "[";
    for (qsizetype i = 0; i < qsizetype(values.size()); ++i) {
        if (i) out += ',';
        out += QByteArray::number(values[i]);
    }
    return out + ']';
}

QByteArray TimerObject(const TurnTimer& timer) {
    return JsonLine().Key("on").Bool(timer.Enabled()).Key("ms").Number(timer.Interval()).Close();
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
    tableStale_ = false;
    return table_;
}

QByteArray Simulator::StateLine(const QString& commandText) {
    frmGame& game = *game_;
    const clsCard& card = *game.Card();
    GameStage& stage = game.Stage();

    std::array<int, 16> matrix{};
    std::array<int, 16> squares{};
    for (int s = 0; s < 16; ++s) {
        const CardRecord& cell = card.Cell(s);
        matrix[s] = cell.Quantity == mdlGlobalVars::NoAttribute ? -1 : cell.Id;
        squares[s] = stage.picMat[s].Picture();
    }

    JsonLine line;
    line.Key("cmd").String(commandText);
    line.Key("score").Number(card.Score());
    line.Key("serie").Number(card.SerieScore());
    line.Key("used").Number(card.CardsUsed());
    line.Key("left").String(game.lblCardsLeft->text());
    line.Key("lblScore").String(game.lblScore->text());
    line.Key("lblSerieScore").String(game.lblSerieScore->text());
    line.Key("inMatrix").Number(card.CardsInMatrix());
    line.Key("pos").Number(card.PosCurrentCard());
    line.Key("current").Number(card.CurrentCard());
    line.Key("next").Number(card.NextCard());
    line.Key("level").Number(card.SetLevel());
    line.Key("rnd").Bool(card.RndAction());
    line.Key("matrix").Raw(NumberArray(matrix));
    line.Key("squares").Raw(NumberArray(squares));
    line.Key("temp").Number(stage.picTemp.Picture());
    line.Key("preview").Number(stage.picPreview.Picture());
    line.Key("timer1").Raw(TimerObject(*stage.Timer1));
    line.Key("timer2").Raw(TimerObject(*stage.Timer2));
    line.Key("bar").Number(stage.prbTime->Value());
    line.Key("panel").Number(game.VisiblePanel());
    line.Key("sounds").Raw(SoundArray(sounds_.Take()));
    line.Key("entry").Bool(game.picEnterName->isVisibleTo(&game));
    line.Key("table").Raw(TableArray());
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
