// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmInfo.h"

#include "ContrastRatio.h"
#include "ControlLabel.h"
#include "GameFonts.h"
#include "QuatreloArt.h"
#include "RulesText.h"
#include "ShapeWidget.h"
#include "SoundSink.h"
#include "Twips.h"
#include "WindowColours.h"
#include "WindowPictures.h"
#include "X11WindowGone.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

namespace {

// The desktop's tool-tip text colour, unless a theme makes it unreadable on white.
QColor TextColour() {
    const QColor tip = QApplication::palette().color(QPalette::ToolTipText);
    // Measured against white because the box's background is set to white whatever the theme.
    return ContrastRatio(tip.rgb(), QColor(Qt::white).rgb()) >= LegibleContrast ? tip
                                                                                : QColor(Qt::black);
}

} // namespace

frmInfo::frmInfo(const QString& programFolder, SoundSink* sound, QWidget* owner)
    // A dialog, so that the window system learns it belongs to the main window (X11's
    // WM_TRANSIENT_FOR, Wayland's parent surface) and keeps it in front of it.
    : QWidget(owner, Qt::Dialog), programFolder_(programFolder), sound_(sound), owner_(owner) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(ClientSize);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setMouseTracking(true);

    Text1 = new QPlainTextEdit(this);
    Text1->setGeometry(TwipsRect(0, 0, 4725, 5145));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setFont(GameFonts::Arial(9.75, true));
    Text1->document()->setUndoRedoEnabled(false);
    QPalette box = Text1->palette();
    box.setColor(QPalette::Base, Qt::white);
    box.setColor(QPalette::Text, TextColour());
    Text1->setPalette(box);

    shpButton = new ShapeWidget(ShapeWidget::RoundedRectangle, this);
    shpButton->setGeometry(TwipsRect(1830, 5280, 1095, 375));
    // The main window's "more" button's colours: its white and green captions read there.
    shpButton->SetBorder(WindowColours::MoreButtonEdge);
    shpButton->SetFill(WindowColours::MoreButtonFace);
    lblCaption = new QLabel(QStringLiteral("OK"), this);
    lblCaption->setFont(GameFonts::Tahoma(8.25, true));
    lblCaption->move(TwipsPoint(2280, 5370));
    lblCaption->adjustSize();
    SetCaptionColour(WindowColours::White);
    imgButton = new ControlLabel(this);
    imgButton->setGeometry(TwipsRect(1830, 5280, 1095, 375));
    imgButton->setCursor(
        WindowPictures::Cursor(QStringLiteral("pointer.png"), QuatreloArt::pointerHotSpot));
    imgButton->installEventFilter(this);
    connect(imgButton, &ControlLabel::MouseMoved, this, &frmInfo::imgButton_MouseMove);
    connect(imgButton, &ControlLabel::Clicked, this, &frmInfo::imgButton_Click);

    if (owner_) owner_->installEventFilter(this);
    // Destroyed by the X server, the window closes as its button closes it, so that "more"
    // opens it anew.
    windowGone_ = std::make_unique<X11WindowGone>(
        *this, [this] { QTimer::singleShot(0, this, &QWidget::close); });
    Form_Load();
}

frmInfo::~frmInfo() {
    if (owner_) owner_->removeEventFilter(this);
}

void frmInfo::Form_Load() {
    Text1->clear();
    pending_ = RulesText::Read(programFolder_);
    added_ = 0;
    AddTextPart();
}

bool frmInfo::TextComplete() const {
    return pending_.isEmpty();
}

void frmInfo::AddTextPart() {
    const qsizetype end = RulesText::PartEnd(pending_, added_);
    QTextCursor cursor(Text1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringView(pending_).sliced(added_, end - added_).toString());
    added_ = end;
    if (added_ < pending_.size()) {
        // The rest after whatever is waiting: the window shows, paints and takes input meanwhile.
        QTimer::singleShot(0, this, &frmInfo::AddTextPart);
    } else {
        pending_.clear();
        added_ = 0;
    }
}

void frmInfo::PlaceBy(std::function<QPoint(QSize)> place) {
    place_ = std::move(place);
    placedFrame_ = frameGeometry().size();
    move(place_(placedFrame_));
}

bool frmInfo::event(QEvent* event) {
    // Acts only when the frame's size has changed since the last placing, so a window the user
    // drags stays where it is put.
    if (event->type() == QEvent::Move && place_ && frameGeometry().size() != placedFrame_) {
        // Stored before the move: the Move event that follows then finds equal sizes and does not
        // place the window again.
        placedFrame_ = frameGeometry().size();
        move(place_(placedFrame_));
    }
    return QWidget::event(event);
}

void frmInfo::SetCaptionColour(const QColor& colour) {
    QPalette palette = lblCaption->palette();
    palette.setColor(QPalette::WindowText, colour);
    lblCaption->setPalette(palette);
}

void frmInfo::imgButton_MouseMove() {
    SetCaptionColour(WindowColours::Selected);
}

void frmInfo::mouseMoveEvent(QMouseEvent*) {
    SetCaptionColour(WindowColours::White);
}

void frmInfo::imgButton_Click() {
    if (sound_) sound_->PlayWave(Sounds::MenuClick);
    close();
}

bool frmInfo::eventFilter(QObject* watched, QEvent* event) {
    // The label's Leave event is needed because a pointer going straight from the button to
    // another widget or out of the window causes no mouseMoveEvent here.
    if (watched == imgButton && event->type() == QEvent::Leave) {
        // Wherever the pointer went, the button no longer has it: the text box reports no moves.
        SetCaptionColour(WindowColours::White);
    } else if (watched == owner_ && event->type() == QEvent::WindowStateChange) {
        if (owner_->isMinimized() && isVisible()) {
            // Remembers that the owner's minimising hid this window, so that only then does
            // restoring the owner show it again; other state changes, such as maximising, leave it
            // alone.
            hiddenWithOwner_ = true;
            hide();
        } else if (!owner_->isMinimized() && hiddenWithOwner_) {
            hiddenWithOwner_ = false;
            show();
        }
    } else if (watched == owner_ && event->type() == QEvent::Close) {
        close();
    }
    // The filter only observes: false lets each event go on to its own target, so the owner still
    // handles its closing itself.
    return false;
}
