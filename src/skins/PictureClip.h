// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card sheet cut into 13 rows of 3 equal cells, numbered row by row from 0 at the top left;
// cell n is the picture of card n.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class PictureClip {
public:
    static constexpr int Rows = 13;
    static constexpr int Columns = 3;
    static constexpr int CellCount = Rows * Columns;
    // A board square shows at most 60 x 60 pixels of a cell, unscaled. Cells of up to twice
    // that side are taken; a larger sheet would only hold memory and start-up time (twelve
    // sheets of 5000 x 5000 pixels held 1.2 GB) and is refused before it is decoded.
    static constexpr int MaxCellSide = 128;
    static constexpr int MaxWidth = Columns * MaxCellSide; // 384
    static constexpr int MaxHeight = Rows * MaxCellSide;   // 1664
    static constexpr QSize MaxSize{MaxWidth, MaxHeight};
    // A sheet of the largest size takes 5 MB even uncompressed at 64 bits a pixel; a larger
    // file is refused unread.
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

    // Loads the picture file at `path`: a regular file (links followed) that the picture
    // loader reads whatever its extension. On failure the clip keeps the picture it held, and
    // ErrorString() says what went wrong in words fit for a message box. Loading the file the
    // clip last loaded, unchanged on the disk since (the same file, size and modification
    // time), keeps the sheet as it is without reading the file again.
    bool Load(const QString& path);
    // Takes `picture` as the sheet; false (and the old sheet kept) when it is too small to give
    // every cell at least one pixel, larger than MaxSize, or not 3 x 13 cells of whole pixels.
    // Loading, the skin thumbnails and a drop all judge a sheet by this rule.
    bool SetPicture(const QImage& picture);
    // The sheet picture of the file at `path`, decoded but not checked for being too small;
    // a null image on failure, with the reason in `error`. `bytes`, when given, receives what
    // was read of the file: the very bytes the picture was decoded from. Any thread.
    static QImage ReadSheet(const QString& path, QString* error = nullptr,
                            QByteArray* bytes = nullptr);
    void Clear();

    bool IsNull() const { return picture_.isNull(); }
    const QImage& Picture() const { return picture_; }
    const QString& ErrorString() const { return error_; }

    // Every cell is (W / 3) x (H / 13) pixels.
    int CellWidth() const { return picture_.width() / Columns; }
    int CellHeight() const { return picture_.height() / Rows; }
    // An empty rectangle for a cell number outside 0..38 or an empty clip.
    QRect CellRect(int n) const;
    // The picture of cell n; a null image for a cell number outside 0..38 or an empty clip.
    QImage GraphicCell(int n) const;

private:
    // What the disk says of a file without opening it: which file the path leads to (links
    // followed), its size and its last modification.
    struct FileStamp {
        quint64 Device = 0, Inode = 0;
        qint64 Size = 0;
        qint64 Seconds = 0, Nanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> StampOf(const QString& path);
    void Forget();

    QImage picture_;
    QString error_;
    // The file the sheet was read from and its stamp at that read; empty for a sheet that
    // came from anywhere else, or whose file changed while it was read.
    QString sourcePath_;
    std::optional<FileStamp> sourceStamp_;
};
