// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The skin catalogue of the menu panel: one thumbnail per card sheet in the art folder (and in
// the player's own skins folder after it), the hover and selection frames, the choice handed to
// the engine for the next game, and the installing of a skin by dropping a file on a thumbnail.

#include "PictureCanvas.h"
#include "SkinInstall.h"
#include "SoundSink.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <QList>
#include <QUrl>

#include <array>
#include <cstdint>
#include <functional>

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

    // Asked before a drop replaces a skin.
    static constexpr char ReplaceQuestion[] = "Are You Sure You want To Replace This Skin !";

    // What a drop needs from the window.
    struct DropServices {
        // Asks a yes/no question; true only for Yes.
        std::function<bool(const QString& question)> Ask;
        // Tells the player why a drop changed nothing, or what it could not finish.
        std::function<void(const QString& message)> Tell;
        // The player's own skins folder, listed after the art folder and written when the art
        // folder cannot be; empty for none.
        QString UserArtFolder;
    };

    // The views stay the window's; the chooser draws on them and listens to their mouse and
    // drop signals. `picClipTemp` is the cutter used for thumbnails only.
    SkinChooser(clsCard& engine, SoundSink& sound, PictureClip& picClipTemp,
                const Thumbnails& picSkin, PictureCanvas& picCurrSkin, QLabel& lblSkinName,
                QString artFolder, QObject* parent = nullptr);
    SkinChooser(clsCard& engine, SoundSink& sound, PictureClip& picClipTemp,
                const Thumbnails& picSkin, PictureCanvas& picCurrSkin, QLabel& lblSkinName,
                QString artFolder, DropServices drop, QObject* parent = nullptr);

    // The program's folder followed by "/Art/".
    static QString ArtFolderOf(const QString& programFolder);
    // The ordinary, non-hidden files of `artFolder` by name, ignoring letter case as NTFS does
    // (letters compared as capitals, so "_x" comes after "b"). Only regular files count, links
    // followed: a pipe or a device is no skin. Names that are not UTF-8 keep their bytes (see
    // LocalPath). A missing folder, or one that cannot be read, lists nothing; `error` gets the
    // system's error number then, else 0.
    static QStringList ListArtFolder(const QString& artFolder, int* error = nullptr);
    // The file name without its last four characters (the extension with its dot). A name of
    // fewer than four characters has nothing to cut and shows whole.
    static QString SkinName(const QString& fileName);
    // Where thumbnail `index` lies in its container, in pixels.
    static QRect ThumbnailGeometry(int index);
    // Twelve thumbnail views placed in `container`, indexed 0 to 11; they take file drops.
    static Thumbnails CreateThumbnails(QWidget* container);
    // The player's own skins folder: "Quatrelo/Art/" in the desktop's per-user data folder.
    static QString DefaultUserArtFolder();

    const QString& ArtFolder() const { return artFolder_; }
    const QString& UserArtFolder() const { return drop_.UserArtFolder; }
    // Where the skin file `fileName` lies: in the folder of the thumbnail that shows it, else in
    // the art folder.
    QString SkinPath(const QString& fileName) const;

    // What the window does at start-up: one thumbnail per usable file of the art folder, in
    // listing order, then of the player's skins folder, then the first skin chosen as if the
    // player had clicked it. A file that is not a readable card sheet takes no slot, nor does a
    // file of the player's folder named as a skin already shown; files beyond the twelfth usable
    // one are left out.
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
    // The skin `by` places after the chosen one in the thumbnails' order (before it when `by` is
    // negative), round from the last to the first, chosen as a click on it chooses it.
    void StepSkin(int16_t by);
    // Files were dropped on thumbnail `Index`. A drop beyond the skins lands on the first free
    // thumbnail (Index is lowered to it); a drop on a skin replaces it once the player says Yes.
    // Only the first file counts, and only a local file that is not a folder. The file is moved
    // into the art folder (or the player's skins folder when the art folder cannot be written),
    // drawn as thumbnail Index and chosen as if clicked, then hovered. Whatever stands in the
    // way is told before anything changes, and no skin file is ever lost.
    void picSkin_OLEDragDrop(int16_t& Index, const QList<QUrl>& Files);
    // What stands in the way of dropping `Files` on thumbnail `Index`, in words fit for a
    // message box, as far as it can be seen before anything is written; empty when the drop
    // may go ahead (or is no drop of a file at all).
    QString DropProblem(int16_t Index, const QList<QUrl>& Files) const;

    int16_t SkinCount() const { return skinCount_; }
    // Why no skin is chosen when the art folder gave none, in words fit for a message box: it
    // holds no card sheet, or it cannot be read.
    QString NoSkinReason() const;
    // For a drop that fills a free slot; kept within 0 to 12.
    void SetSkinCount(int16_t count);
    int16_t HoveredSkin() const { return hoveredSkin_; }
    int16_t SelectedSkin() const { return selectedSkin_; }
    PictureCanvas& picSkin(int16_t index) const { return *picSkin_[index]; }
    PictureCanvas& picCurrSkin() const { return picCurrSkin_; }

private:
    void DrawMark(int16_t t, Colour pen);
    bool DrawThumbnailFrom(int16_t t, const QString& folder, const QString& fileName);
    // The folder a new skin goes into.
    QString NewSkinFolder() const;
    QStringList SkinFolders() const;
    void Tell(const QString& message) const;
    // The install that a drop of `source` on thumbnail `index` asks for; `index` is lowered to
    // the first free thumbnail.
    SkinInstall::Request RequestFor(int16_t& index, const QString& source) const;

    clsCard& engine_;
    SoundSink& sound_;
    PictureClip& picClipTemp_;
    Thumbnails picSkin_;
    PictureCanvas& picCurrSkin_;
    QLabel& lblSkinName_;
    QString artFolder_;
    DropServices drop_;
    // The folder of each thumbnail's skin file.
    std::array<QString, ThumbnailCount> folder_{};
    bool toldUserFolder_ = false;
    // Why the art folder could not be listed at the last Load(), or 0.
    int artFolderError_ = 0;

    int16_t skinCount_ = 0;
    int16_t hoveredSkin_ = 0;
    int16_t selectedSkin_ = 0;
};
