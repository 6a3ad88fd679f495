#pragma once
// A card sheet cut into 13 rows of 3 equal cells, numbered row by row from 0 at the top left;
// cell n is the picture of card n.

#include <QImage>
#include <QRect>
#include <QString>

class PictureClip {
public:
    static constexpr int Rows = 13;
    static constexpr int Columns = 3;
    static constexpr int CellCount = Rows * Columns;

    // Loads the picture file at `path`. On failure the clip keeps the picture it held, and
    // ErrorString() says what went wrong in words fit for a message box.
    bool Load(const QString& path);
    // Takes `picture` as the sheet; false (and the old sheet kept) when it is too small to give
    // every cell at least one pixel.
    bool SetPicture(const QImage& picture);
    void Clear();

    bool IsNull() const { return picture_.isNull(); }
    const QImage& Picture() const { return picture_; }
    const QString& ErrorString() const { return error_; }

    // Every cell is (W / 3) x (H / 13) pixels, rounded down; the pixels a sheet has beyond
    // 3 and 13 whole cells, on its right and bottom edges, belong to no cell.
    int CellWidth() const { return picture_.width() / Columns; }
    int CellHeight() const { return picture_.height() / Rows; }
    // An empty rectangle for a cell number outside 0..38 or an empty clip.
    QRect CellRect(int n) const;
    // The picture of cell n; a null image for a cell number outside 0..38 or an empty clip.
    QImage GraphicCell(int n) const;

private:
    QImage picture_;
    QString error_;
};
