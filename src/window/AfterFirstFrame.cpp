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
    if (done_) return;
    done_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    // Work added while the queue runs runs at once, after what was queued before it.
    std::vector<std::function<void()>> queue;
    queue.swap(queue_);
    for (const std::function<void()>& work : queue) work();
}

bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint:
        // The rest of the paint pass (the other controls, the flush to the window system)
        // comes first, and then whatever it queued: the work is queued behind that once the
        // pass has returned to the event loop.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QMetaObject::invokeMethod(this, &AfterFirstFrame::RunNow, Qt::QueuedConnection);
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
