#pragma once
// The skin catalogue of the menu panel: one thumbnail per card sheet in the art folder, the
// hover and selection frames, and the choice handed to the engine for the next game.

#include "PictureCanvas.h"
#include "SoundSink.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class PictureClip;
class QLabel;
class QWidget;
class clsCard;

class SkinChooser : public QObject {
    Q_OBJECT
public:
    static constexpr int16_t ThumbnailCount = 12;
    static constexpr QSize ThumbnailSize{39, 41};
    static constexpr QSize CurrentSkinSize{35, 37};
    // A thumbnail shows card 0 from 12 pixels inside its top-left corner onwards.
    static constexpr QPoint CellOffset{-12, -12};
    // The current-skin preview shows a thumbnail without its two-pixel frame.
    static constexpr QPoint CurrentSkinOffset{-2, -2};
    static constexpr int ThumbnailDrawWidth = 2;
    static constexpr int HoverSound = Sounds::Move;
    static constexpr int SelectSound = Sounds::LevelChosen;

    using Thumbnails = std::array<PictureCanvas*, ThumbnailCount>;

    // The views stay the window's; the chooser draws on them and listens to their mouse
    // signals. `picClipTemp` is the cutter used for thumbnails only.
    SkinChooser(clsCard& engine, SoundSink& sound, PictureClip& picClipTemp,
                const Thumbnails& picSkin, PictureCanvas& picCurrSkin, QLabel& lblSkinName,
                QString artFolder, QObject* parent = nullptr);

    // The program's folder followed by "/Art/".
    static QString ArtFolderOf(const QString& programFolder);
    // The ordinary, non-hidden files of `artFolder` by name, ignoring letter case as NTFS does
    // (letters compared as capitals, so "_x" comes after "b"). Only regular files count, links
    // followed: a pipe or a device is no skin. A missing folder lists nothing.
    static QStringList ListArtFolder(const QString& artFolder);
    // The file name without its last four characters (the extension with its dot). A name of
    // fewer than four characters has nothing to cut and shows whole.
    static QString SkinName(const QString& fileName);
    // Where thumbnail `index` lies in its container, in pixels.
    static QRect ThumbnailGeometry(int index);
    // Twelve thumbnail views placed in `container`, indexed 0 to 11.
    static Thumbnails CreateThumbnails(QWidget* container);

    const QString& ArtFolder() const { return artFolder_; }
    QString SkinPath(const QString& fileName) const { return artFolder_ + fileName; }

    // What the window does at start-up: one thumbnail per usable file of the art folder, in
    // listing order, then the first skin chosen as if the player had clicked it. A file that is
    // not a readable card sheet takes no slot; files beyond the twelfth usable one are left out.
    void Load();

    // Draws thumbnail `t` for the skin file `fileName` of the art folder: card 0 of the sheet at
    // (-12, -12) on a cleared view, pen width 2, tag := fileName. When the file is not a usable
    // sheet the thumbnail is left as it was and the result is false. SkinCount is not changed.
    bool DrawThumbnail(int16_t t, const QString& fileName);
    void Mark(int16_t t);
    void Unmark(int16_t t);

    // The pointer moved over thumbnail `index`.
    void picSkin_MouseMove(int16_t index);
    // A mouse button was released on thumbnail `index`; every button selects.
    void picSkin_MouseUp(int16_t index);

    int16_t SkinCount() const { return skinCount_; }
    // For a drop that fills a free slot; kept within 0 to 12.
    void SetSkinCount(int16_t count);
    int16_t HoveredSkin() const { return hoveredSkin_; }
    int16_t SelectedSkin() const { return selectedSkin_; }
    PictureCanvas& picSkin(int16_t index) const { return *picSkin_[index]; }
    PictureCanvas& picCurrSkin() const { return picCurrSkin_; }

private:
    void DrawMark(int16_t t, Colour pen);

    clsCard& engine_;
    SoundSink& sound_;
    PictureClip& picClipTemp_;
    Thumbnails picSkin_;
    PictureCanvas& picCurrSkin_;
    QLabel& lblSkinName_;
    QString artFolder_;

    int16_t skinCount_ = 0;
    int16_t hoveredSkin_ = 0;
    int16_t selectedSkin_ = 0;
};
