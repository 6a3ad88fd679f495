// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture view that keeps what is drawn on it: drawing goes into an image of the view's size
// on a white background, and painting shows that image. Coordinates are pixels. The skin
// thumbnails and the current-skin preview are views of this kind.

#include "SquareView.h" // Colour, 0x00BBGGRR

#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class PictureCanvas : public QWidget {
    Q_OBJECT
public:
    // `index` is passed with the mouse signals, as an element of a control array passes its own.
    explicit PictureCanvas(QSize size, int index = 0, QWidget* parent = nullptr);

    int Index() const { return index_; }
    const QImage& Image() const { return image_; }

    // Clears everything drawn to the background colour.
    void Cls();
    // Draws `picture` unscaled with its top-left corner at `at`, cut off at the view's edges.
    void PaintPicture(const QImage& picture, QPoint at);
    void SetDrawWidth(int width) { drawWidth_ = width < 1 ? 1 : width; }
    int DrawWidth() const { return drawWidth_; }
    // The outline of the box with corners (x1, y1) and (x2, y2), both included, in the current
    // pen width. A pen of width w is centred on its line: on coordinate c it covers the pixels
    // c - w / 2 to c - w / 2 + w - 1, so a 2-pixel pen on c covers c - 1 and c.
    void DrawBox(int x1, int y1, int x2, int y2, Colour pen);

    const QString& Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

    // Whether the view takes drops of files: only data whose first item is a local file that is
    // not a folder; anything else is refused while it is dragged over the view.
    void SetAcceptsFileDrops(bool accepts) { setAcceptDrops(accepts); }
    // Asked as files are dragged in and again as they are dropped, before the program they came
    // from is answered: a reason (in words fit for a message box) refuses them, and that program
    // hears that nothing was taken; empty takes them.
    using DropCheck = std::function<QString(int index, const QList<QUrl>& urls)>;
    void SetDropCheck(DropCheck check) { dropCheck_ = std::move(check); }
    // The first file of dropped data when it is a local file and not a folder, else empty. The
    // path keeps the bytes of a name that is not UTF-8 (see LocalPath).
    static QString FirstDroppedFile(const QList<QUrl>& urls);

signals:
    // The pointer moved over the view, whatever buttons are held.
    void MouseMoved(int index);
    // A mouse button, any of them, was released on the view.
    void MouseReleased(int index);
    // Files were dropped on the view: the whole list, as dropped.
    void FilesDropped(int index, const QList<QUrl>& urls);
    // Files were dropped on the view and refused by its drop check, for `reason`.
    void DropRefused(int index, const QString& reason);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QImage image_;
    QString tag_;
    DropCheck dropCheck_;
    QString refusal_; // the drop check's answer for the drag over the view
    int index_;
    int drawWidth_ = 1;
};
