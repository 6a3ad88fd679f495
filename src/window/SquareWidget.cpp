// SPDX-License-Identifier: GPL-3.0-or-later
#include "SquareWidget.h"

#include "ColourRef.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace {
constexpr int Border = 2;
constexpr int Area = 60;
} // namespace

SquareWidget::SquareWidget(SquareView& view, CellSource cells, QWidget* parent)
    : QWidget(parent), view_(view), cells_(std::move(cells)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    view_.SetObserver(this);
}

SquareWidget::~SquareWidget() {
    view_.SetObserver(nullptr);
}

void SquareWidget::Compose(QImage& area, const SquareView& view, const QImage& picture,
                           const QColor& background) {
    area.fill(background);
    QPainter p(&area);
    // On a finer display the card's cell is enlarged; the marks are drawn at the display's own
    // resolution, so their edges stay sharp.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture.isNull())
        p.drawImage(QRectF(QPointF(0, 0), picture.deviceIndependentSize()), picture);
    for (const DrawOp& op : view.Overlay()) {
        // Mask mode keeps only the bits the pen shares with the pixel: red over white stays
        // red, anything over black stays black, a light grey dims.
        p.setCompositionMode(op.Mode == DrawMode::MaskPen ? QPainter::RasterOp_SourceAndDestination
                                                          : QPainter::CompositionMode_SourceOver);
        const QColor pen = ToQColor(op.Pen);
        const QRect box(QPoint(op.X1, op.Y1), QPoint(op.X2, op.Y2));
        if (op.Filled) {
            p.fillRect(box, pen);
        } else {
            p.setPen(QPen(pen, op.Width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(op.X1, op.Y1, op.X2 - op.X1, op.Y2 - op.Y1));
        }
    }
}

QImage SquareWidget::Render(qreal ratio) const {
    const int side = qCeil(Area * ratio);
    QImage area(side, side, QImage::Format_RGB32);
    area.setDevicePixelRatio(ratio);
    const int16_t cell = view_.Picture();
    Compose(area, view_, cell == SquareView::NoPicture ? QImage() : cells_(cell), background_);
    return area;
}

void SquareWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A sunken border two pixels wide around the drawing area.
    const QRect outer = rect();
    p.fillRect(outer, QColor(212, 208, 200));
    p.setPen(QColor(128, 128, 128));
    p.drawLine(outer.topLeft(), outer.topRight());
    p.drawLine(outer.topLeft(), outer.bottomLeft());
    p.setPen(QColor(64, 64, 64));
    p.drawLine(outer.topLeft() + QPoint(1, 1), outer.topRight() + QPoint(-1, 1));
    p.drawLine(outer.topLeft() + QPoint(1, 1), outer.bottomLeft() + QPoint(1, -1));
    p.setPen(Qt::white);
    p.drawLine(outer.bottomLeft(), outer.bottomRight());
    p.drawLine(outer.topRight(), outer.bottomRight());
    p.drawImage(Border, Border, Render(devicePixelRatioF()));
}

void SquareWidget::mouseMoveEvent(QMouseEvent* e) {
    emit MouseMoved(e->buttons());
}
void SquareWidget::mousePressEvent(QMouseEvent* e) {
    emit MousePressed(e->button());
}
void SquareWidget::mouseReleaseEvent(QMouseEvent* e) {
    emit MouseReleased(e->button());
}
void SquareWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    emit MouseDoubleClicked(e->button());
}
