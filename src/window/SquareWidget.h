// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows a SquareView: a sunken 64 x 64 box whose 60 x 60 drawing area holds the picture (a card
// sheet cell at its own size, top left, on the background colour) and then the overlay, drawn at
// the display's resolution.

#include "SquareView.h"

#include <QImage>
#include <QWidget>
#include <functional>

class SquareWidget final : public QWidget, public ViewObserver {
    Q_OBJECT

public:
    using CellSource = std::function<QImage(int16_t cell)>;

    SquareWidget(SquareView& view, CellSource cells, QWidget* parent = nullptr);
    ~SquareWidget() override;

    void SetBackground(const QColor& colour) { background_ = colour; }
    // The 60 x 60 drawing area as it would be painted now, at `ratio` device pixels to the pixel
    // (the image carries that device pixel ratio).
    QImage Render(qreal ratio = 1) const;
    // Draws a view's picture and overlay into an image of the drawing area, at the image's device
    // pixel ratio.
    static void Compose(QImage& area, const SquareView& view, const QImage& picture,
                        const QColor& background);

    void ViewChanged() override { update(); }
    void ViewRefresh() override { repaint(); }

signals:
    void MouseMoved(Qt::MouseButtons buttons);
    void MousePressed(Qt::MouseButton button);
    void MouseReleased(Qt::MouseButton button);
    // The second press of a double click, reported instead of a press.
    void MouseDoubleClicked(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    SquareView& view_;
    CellSource cells_;
    QColor background_ = Qt::white;
};
