// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowAccessibility.h"

#include "AccessibleReadout.h"
#include "CardWords.h"
#include "ControlLabel.h"
#include "LocalPath.h"
#include "PictureCanvas.h"
#include "ProgBar.h"
#include "SkinChooser.h"
#include "SoundSwitch.h"
#include "SquareWidget.h"
#include "clsCard.h"
#include "frmGame.h"
#include "mdlGlobalVars.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Often enough that a counter is read out as the player sees it change.
constexpr int PollInterval = 250;

// A missing label reads as empty text, so callers need no null check of their own.
QString LabelText(const QLabel* label) {
    return label ? label->text() : QString();
}

} // namespace

// The readouts are added before the observer is installed, so the first activation already finds
// the full list of values to watch.
WindowAccessibility::WindowAccessibility(frmGame& window, const frmGameControls& controls)
    : QObject(&window), window_(window), controls_(controls),
      announce_([](QAccessibleEvent& event) { QAccessible::updateAccessibility(&event); }) {
    NameControls();
    AddReadouts();
    AddBoardReadouts();
    poll_.setInterval(PollInterval);
    connect(&poll_, &QTimer::timeout, this, &WindowAccessibility::Refresh);
    QAccessible::installActivationObserver(this);
    // The observer is told of later changes only, so the present state is passed on by hand. If a
    // reader is already running, this takes the starting values and starts the timer.
    accessibilityActiveChanged(QAccessible::isActive());
}

WindowAccessibility::~WindowAccessibility() {
    // Done first, so that no activation change is reported to an object being taken apart.
    QAccessible::removeActivationObserver(this);
    // The readouts' texts ask this object: no reader may reach them once it is gone.
    for (const QPointer<QWidget>& widget : registered_) {
        // The pointer turns null when its widget is deleted, so widgets that went before this
        // object are skipped.
        if (widget) AccessibleReadout::Forget(widget);
    }
}

void WindowAccessibility::accessibilityActiveChanged(bool active) {
    if (active) {
        // A reader that starts listening reads what it needs itself: only changes from now on
        // are news.
        for (Watched& watched : watched_) {
            // The widget is checked before value is called, since many of these functions hold a
            // plain pointer to that same widget.
            if (watched.widget) watched.last = watched.value();
        }
        poll_.start();
    } else {
        // The last texts go stale from here on; the next activation takes them afresh before
        // polling resumes.
        poll_.stop();
    }
}

void WindowAccessibility::NameControls() {
    const frmGameControls& w = controls_;
    const char* panels[4] = {"board", "menu", "help", "high scores"};
    for (int i = 0; i < 4; ++i)
        if (w.fraScreen[i]) w.fraScreen[i]->setAccessibleName(QString::fromLatin1(panels[i]));
    const char* buttons[5] = {"play", "menu", "help", "high scores", "more help"};
    // With an empty value function the button gets a name and a role but is not put in watched_,
    // so it is never polled.
    for (int i = 0; i < 5; ++i)
        AddReadout(w.imgButton[i], QString::fromLatin1(buttons[i]), {}, QAccessible::Button);
    AddReadout(w.Image1, QStringLiteral("exit"), {}, QAccessible::Button);
    AddReadout(w.imgMinimaize, QStringLiteral("minimise"), {}, QAccessible::Button);
    AddReadout(
        w.imgSound, QStringLiteral("sound"),
        [sound = w.imgSound] {
            return sound->SoundOn() ? QStringLiteral("on") : QStringLiteral("off");
        },
        QAccessible::Button);
    AddReadout(w.lblZoomOut, QStringLiteral("smaller window"), {}, QAccessible::Button);
    AddReadout(w.lblZoomIn, QStringLiteral("larger window"), {}, QAccessible::Button);
    AddReadout(w.lblZoom, QStringLiteral("window size"),
               [label = w.lblZoom] { return LabelText(label); });
    AddReadout(w.imgWebLink, QStringLiteral("maker's web site"), {}, QAccessible::Link);
    // The label's text is copied as the name here, so changing it later does not change what is
    // read out.
    for (ControlLabel* link : {w.Label14, w.Label17})
        AddReadout(link, link->text(), {}, QAccessible::Link);
    // Texts the window keeps beyond its edge, which the player never sees.
    QWidget* const unseenTexts[] = {w.lblCaption[0], w.lblCaption[1], w.lblCaption[2],
                                    w.lblCaption[3], w.lblLevelName,  w.lblLevelBack,
                                    w.cmdPrint};
    for (QWidget* unseen : unseenTexts) {
        // Registered directly because AddReadout passes false for the fourth field. They still go
        // into registered_, so the destructor forgets them too. lblLevelName is hidden here only
        // as a widget: its text is what the "level" readout on Picture3 reports.
        AccessibleReadout::Register(unseen, {{}, {}, QAccessible::StaticText, true, {}});
        registered_.emplace_back(unseen);
    }
    // The help panel's pictures, each above its caption.
    const char* mice[3] = {"mouse moving", "mouse, left button", "mouse, right button"};
    for (int i = 0; i < 3; ++i) w.imgMouse[i]->setAccessibleName(QString::fromLatin1(mice[i]));
    w.Picture2->setAccessibleName(QStringLiteral("an active card"));
    w.imgErasor->setAccessibleName(QStringLiteral("an eraser"));
}

void WindowAccessibility::NameEntry(QWidget& entry, QWidget& name) {
    entry.setAccessibleName(QStringLiteral("new high score"));
    name.setAccessibleName(QStringLiteral("your name"));
}

void WindowAccessibility::AddReadouts() {
    const frmGameControls& w = controls_;
    AddReadout(w.lblScore, QStringLiteral("score"),
               [label = w.lblScore] { return LabelText(label); });
    AddReadout(w.lblSerieScore, QStringLiteral("last points scored"),
               [label = w.lblSerieScore] { return LabelText(label); });
    AddReadout(w.lblCardsLeft, QStringLiteral("cards left"),
               [label = w.lblCardsLeft] { return LabelText(label); });
    AddReadout(w.prbTime, QStringLiteral("time used"), [bar = w.prbTime] {
        // The test keeps an unset bar from dividing by zero; it reads as empty instead. Value 15
        // of Max 60 gives "25 %".
        return bar->Max() > 0 ? QStringLiteral("%1 %").arg(bar->Value() * 100 / bar->Max())
                              : QString();
    });
    // Beside the counters and over the board: the game's level and what state it is in.
    if (auto* level = window_.findChild<QLabel*>(QStringLiteral("lblLevelPlayed"))) {
        AddReadout(level, QStringLiteral("game level"), [level] { return LabelText(level); });
    }
    if (auto* state = window_.findChild<QLabel*>(QStringLiteral("lblBoardState"))) {
        AddReadout(state, QStringLiteral("game state"), [state] { return LabelText(state); });
    }
    AddReadout(w.Picture3, QStringLiteral("level"),
               [label = w.lblLevelName] { return LabelText(label); });
    for (int16_t i = 0; i < int16_t(w.lblClass.size()); ++i) {
        ControlLabel* level = w.lblClass[i];
        // Captures i by value and asks the window on each call, so the answer follows the
        // selection. Both the spoken value and the radio button's state use it, and so cannot
        // disagree.
        const auto chosen = [this, i] { return window_.SelectedLevel() == i; };
        AddReadout(
            level, level->text(),
            [chosen] { return chosen() ? QStringLiteral("chosen") : QString(); },
            QAccessible::RadioButton, chosen);
    }
    AddReadout(w.Picture1, QStringLiteral("skin"),
               [label = w.lblSkinName] { return LabelText(label); });
    // Only thumbnails that exist by now are found; one created later would have no readout. The
    // tag is read on each call, so a place that is filled or emptied afterwards is described
    // correctly.
    for (PictureCanvas* thumbnail : w.Picture1->findChildren<PictureCanvas*>()) {
        AddReadout(
            thumbnail, QStringLiteral("skin place %1").arg(thumbnail->Index() + 1),
            [thumbnail] {
                return thumbnail->Tag().isEmpty()
                           ? QStringLiteral("empty")
                           : LocalPath::Shown(SkinChooser::SkinName(thumbnail->Tag()));
            },
            QAccessible::RadioButton,
            [this, thumbnail] {
                // An empty place is never the chosen one, even if its index equals the selected
                // skin's.
                return window_.Skins() && !thumbnail->Tag().isEmpty() &&
                       window_.Skins()->SelectedSkin() == thumbnail->Index();
            });
    }
}

// Not part of the constructor's set-up: the score panel's labels must be in controls_ before this
// is called, as Label4 is read at once. Calling it while a reader listens announces nothing,
// because AddReadout takes the present texts as already known.
void WindowAccessibility::AddScorePanel() {
    const frmGameControls& w = controls_;
    w.fraScreen[PanelIndex(Panel::Scores)]->setAccessibleName(QStringLiteral("high scores"));
    AddReadout(w.Label4, w.Label4->text(), {}, QAccessible::Link);
    for (int r = 0; r < 4; ++r) {
        AddReadout(w.lblName[r], QStringLiteral("high score %1").arg(r + 1), [this, r] {
            // The three labels are read on each call and form one text, so a change in any of them
            // is announced as a single change of the row.
            const QString name = LabelText(controls_.lblName[r]);
            const QStringList parts{name.isEmpty() ? QStringLiteral("no name") : name,
                                    LabelText(controls_.lblDate[r]),
                                    LabelText(controls_.lblHighScore[r])};
            return parts.join(QStringLiteral(", "));
        });
    }
}

void WindowAccessibility::AddBoardReadouts() {
    const frmGameControls& w = controls_;
    // Squares are numbered row by row from 0: square 6 is 6 / 4 + 1 = row 2 and 6 % 4 + 1 = column
    // 3.
    for (int16_t s = 0; s < 16; ++s) {
        AddReadout(
            w.picMat[s], QStringLiteral("row %1, column %2").arg(s / 4 + 1).arg(s % 4 + 1),
            [this, s] { return SquareText(s); }, QAccessible::Graphic);
    }
    AddReadout(
        w.picPreview, QStringLiteral("next card"), [this] { return PreviewText(); },
        QAccessible::Graphic);
}

void WindowAccessibility::AddReadout(QWidget* widget, QString name, std::function<QString()> value,
                                     QAccessible::Role role, std::function<bool()> chosen) {
    // value is copied here because it is needed again below, where it is moved into watched_.
    // Moving it here would leave the test after it looking at an emptied function.
    AccessibleReadout::Register(widget,
                                {[name] { return name; }, value, role, false, std::move(chosen)});
    registered_.emplace_back(widget);
    // A reader already listening hears only changes from now on.
    if (value) {
        // While the timer is stopped the text may stay empty: accessibilityActiveChanged fills it
        // in before polling starts.
        QString now = poll_.isActive() ? value() : QString();
        watched_.push_back({widget, std::move(value), std::move(now)});
    }
}

void WindowAccessibility::Refresh() {
    for (Watched& watched : watched_) {
        if (!watched.widget) continue;
        QString now = watched.value();
        // Texts are compared only at each tick, so a value that changes and changes back between
        // two ticks is not announced.
        if (now == watched.last) continue;
        watched.last = std::move(now);
        QAccessibleValueChangeEvent event(watched.widget, watched.last);
        announce_(event);
        // What the desktop's readers hear: the bus passes value changes on for numbers only.
        QAccessibleEvent description(watched.widget, QAccessible::DescriptionChanged);
        announce_(description);
    }
}

// The words depend on the skin in use, so the same card number can be described differently after
// a change of skin. Without a card object the skin name is derived from an empty path.
QString WindowAccessibility::CardText(int16_t card) const {
    const QString file = window_.Card() ? window_.Card()->SetSkinPicture() : QString();
    return CardWords::Describe(card, CardWords::ForSkin(SkinChooser::SkinName(file)));
}

// The first square that is not a plain cover decides. Covers on squares 0 to 4 and a black box on
// 5 give true; a locked card on square 0 gives false whatever follows. A framed cover is an active
// eraser, so it counts as uncovered. Covers on every square give true.
bool WindowAccessibility::BoardCovered() const {
    for (const SquareView& view : window_.Stage().picMat) {
        if (view.IsBlackBox()) return true;
        if (view.Picture() != mdlGlobalVars::CoverCard || view.HasFrame()) return false;
    }
    return true;
}

QString WindowAccessibility::ViewText(const SquareView& view) const {
    // Tested before the picture, so that a card under the black box is not given away.
    if (view.IsBlackBox()) return QStringLiteral("covered");
    if (view.Picture() == SquareView::NoPicture) return QStringLiteral("empty");
    return CardText(view.Picture());
}

QString WindowAccessibility::SquareText(int16_t square) const {
    GameStage& stage = window_.Stage();
    const SquareView& view = stage.picMat[square];
    if (view.IsBlackBox() || view.Picture() == SquareView::NoPicture) return ViewText(view);
    // The frame is tested before the cover picture, or an active eraser would be read as
    // "covered".
    if (view.HasFrame()) {
        QString text = QStringLiteral("active card: ") + CardText(view.Picture());
        // picTemp is one view for the whole stage, so it is consulted only for the framed square,
        // and only while that is shaded and picTemp has a picture.
        if (view.IsShaded(stage.ButtonFace) && stage.picTemp.Picture() != SquareView::NoPicture)
            text += QStringLiteral(", over locked: ") + CardText(stage.picTemp.Picture());
        return text;
    }
    // No eraser is ever locked on the board: its picture there is the cover.
    if (view.Picture() == mdlGlobalVars::CoverCard) return QStringLiteral("covered");
    return QStringLiteral("locked: ") + CardText(view.Picture());
}

QString WindowAccessibility::PreviewText() const {
    const SquareView& view = window_.Stage().picPreview;
    // The cover picture alone is ambiguous here: it is also the eraser's picture. Only when the
    // board is covered as well does it mean a hidden card; otherwise ViewText describes it as the
    // eraser.
    if (view.Picture() == mdlGlobalVars::CoverCard && BoardCovered())
        return QStringLiteral("covered");
    return ViewText(view);
}
