// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawn shape control: a rectangle, a rounded rectangle or a circle, outlined and optionally
// filled. It takes no mouse input.

#include <QColor>
#include <QWidget>

class ShapeWidget final : public QWidget {
public:
    enum Kind { Rectangle, RoundedRectangle, Circle };
    ShapeWidget(Kind kind, QWidget* parent = nullptr);

    void SetBorder(const QColor& colour, int width = 1) {
        border_ = colour;
        borderWidth_ = width;
        update();
    }
    void SetFill(const QColor& colour) {
        fill_ = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Kind kind_;
    QColor border_ = Qt::black;
    int borderWidth_ = 1;
    QColor fill_; // invalid: not filled
};
