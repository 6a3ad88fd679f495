// SPDX-License-Identifier: GPL-3.0-or-later
#include "AfterFirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

AfterFirstFrame::~AfterFirstFrame() {
    if (armed_ && !done_) QCoreApplication::instance()->removeEventFilter(this);
}

void AfterFirstFrame::Add(std::function<void()> work) {
    if (done_) {
        work();
        return;
    }
    queue_.push_back(std::move(work));
    Arm();
}

void AfterFirstFrame::Arm() {
    if (armed_) return;
    armed_ = true;
    QCoreApplication::instance()->installEventFilter(this);
    QTimer::singleShot(FallbackMs, this, &AfterFirstFrame::RunNow);
}

void AfterFirstFrame::RunNow() {
    // Work added while the queue runs is queued behind what was there before it.
    while (!done_ && !queue_.empty()) RunFirst();
    Finish();
}

void AfterFirstFrame::RunInTurns() {
    if (done_) return;
    if (queue_.empty()) {
        Finish();
        return;
    }
    RunFirst();
    // The event loop comes in between: what the player does meanwhile is not held up by all
    // of it, and the rest runs first when it is input.
    QMetaObject::invokeMethod(this, &AfterFirstFrame::RunInTurns, Qt::QueuedConnection);
}

void AfterFirstFrame::RunFirst() {
    const std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    work();
}

void AfterFirstFrame::Finish() {
    if (done_) return;
    done_ = true;
    if (armed_) QCoreApplication::instance()->removeEventFilter(this);
}

bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint:
        // The rest of the paint pass (the other controls, the flush to the window system)
        // comes first, and then whatever it queued: the work is queued behind that once the
        // pass has returned to the event loop.
        if (!turning_ && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            turning_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QMetaObject::invokeMethod(this, &AfterFirstFrame::RunInTurns,
                                              Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
        }
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::DragEnter:
    case QEvent::Drop:
        // Input handled before the deferred work would find the window half loaded.
        RunNow();
        break;
    default:
        break;
    }
    return false;
}
