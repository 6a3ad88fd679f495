// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShapeWidget.h"

#include <QPainter>

// Mouse events pass through to whatever lies beneath the shape.
ShapeWidget::ShapeWidget(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so half its width would be clipped at the widget's edge
    // without this. A width of 3 moves each side in by 1.5.
    const qreal inset = borderWidth_ / 2.0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setPen(QPen(border_, borderWidth_));
    p.setBrush(fill_.isValid() ? QBrush(fill_) : Qt::NoBrush);
    switch (kind_) {
    case Rectangle:
        p.drawRect(box);
        break;
    case RoundedRectangle:
        p.drawRoundedRect(box, 5, 5);
        break;
    case Circle: {
        // The smaller side is the diameter: a 100 x 40 box gives a circle 40 wide, starting 30
        // from its left.
        const qreal d = std::min(box.width(), box.height());
        p.drawEllipse(QRectF(box.center().x() - d / 2, box.center().y() - d / 2, d, d));
        break;
    }
    }
}
