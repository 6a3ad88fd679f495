// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureCanvas.h"

#include "ColourRef.h"
#include "LocalPath.h"
#include "OutsideFile.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <utility>

PictureCanvas::PictureCanvas(QSize size, int index, QWidget* parent)
    : QWidget(parent), image_(size, QImage::Format_RGB32), index_(index) {
    setFixedSize(size);
    setMouseTracking(true);
    // The image covers the whole view, so nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(ToQColor(Colours::White));
}

void PictureCanvas::Cls() {
    image_.fill(ToQColor(Colours::White));
    update();
}

void PictureCanvas::PaintPicture(const QImage& picture, QPoint at) {
    QPainter painter(&image_);
    painter.drawImage(at, picture);
    painter.end();
    update();
}

void PictureCanvas::DrawBox(int x1, int y1, int x2, int y2, Colour pen) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const int w = drawWidth_;
    const int before = w / 2; // pixels of the pen on the low side of its line
    const int left = x1 - before, top = y1 - before;
    const int right = x2 - before + w - 1, bottom = y2 - before + w - 1;
    const QColor colour = ToQColor(pen);
    QPainter painter(&image_);
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, top + w - 1)), colour);
    painter.fillRect(QRect(QPoint(left, bottom - w + 1), QPoint(right, bottom)), colour);
    painter.fillRect(QRect(QPoint(left, top), QPoint(left + w - 1, bottom)), colour);
    painter.fillRect(QRect(QPoint(right - w + 1, top), QPoint(right, bottom)), colour);
    painter.end();
    update();
}

void PictureCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Enlarged smoothly on a display finer than the picture.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(event->rect(), image_, event->rect());
}

// Taking the press keeps it from the window behind (which would start dragging the window) and
// makes the release come back to this view.
void PictureCanvas::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void PictureCanvas::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMoved(index_);
    event->accept();
}

void PictureCanvas::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseReleased(index_);
    event->accept();
}

QString PictureCanvas::FirstDroppedFile(const QList<QUrl>& urls) {
    if (urls.isEmpty()) return {};
    // The name's own bytes: a file manager escapes each byte of a name that is not UTF-8.
    const QString path = LocalPath::FromUrl(urls.first());
    if (path.isEmpty() || OutsideFile::IsFolder(path)) return {};
    return path;
}

namespace {

// The drop is taken as a copy: the game deletes the dropped file itself, once it is safely in
// place, and the program it came from must not delete it as well.
bool TakeAsCopy(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    if (!data || PictureCanvas::FirstDroppedFile(data->urls()).isEmpty()) {
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

} // namespace

// A file that the drop check refuses is refused while it is dragged over the view, so that the
// program it came from hears that nothing was taken (most go by that answer alone, and none
// drops it then); the reason shows beside the pointer meanwhile.
void PictureCanvas::dragEnterEvent(QDragEnterEvent* event) {
    refusal_.clear();
    if (!TakeAsCopy(event) || !dropCheck_) return;
    refusal_ = dropCheck_(index_, event->mimeData()->urls());
    if (refusal_.isEmpty()) return;
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
    QToolTip::showText(mapToGlobal(rect().bottomRight()), refusal_, this);
}

void PictureCanvas::dragMoveEvent(QDragMoveEvent* event) {
    if (!TakeAsCopy(event) || refusal_.isEmpty()) return;
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}

void PictureCanvas::dragLeaveEvent(QDragLeaveEvent* event) {
    if (!refusal_.isEmpty()) QToolTip::hideText();
    refusal_.clear();
    event->accept();
}

// Checked again: the file may have changed since it was dragged in.
void PictureCanvas::dropEvent(QDropEvent* event) {
    if (!refusal_.isEmpty()) QToolTip::hideText();
    refusal_.clear();
    if (!TakeAsCopy(event)) {
        event->setDropAction(Qt::IgnoreAction);
        return;
    }
    const QList<QUrl> urls = event->mimeData()->urls();
    const QString refusal = dropCheck_ ? dropCheck_(index_, urls) : QString();
    if (!refusal.isEmpty()) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        emit DropRefused(index_, refusal);
        return;
    }
    emit FilesDropped(index_, urls);
}
