// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinChooser.h"

#include "LocalPath.h"
#include "OutsideFile.h"
#include "PictureClip.h"
#include "SkinInstall.h"
#include "SoundSink.h"
#include "UserFolders.h"
#include "clsCard.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

// The order NTFS keeps a folder in: code unit by code unit, letters compared as capitals, so
// the art folder lists as it always has. Names equal but for letter case (possible here, not
// there) fall back to exact order so the listing stays the same from run to run.
bool ListedBefore(const QString& a, const QString& b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t ca = a[i].toUpper().unicode();
        const char16_t cb = b[i].toUpper().unicode();
        if (ca != cb) return ca < cb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

bool InRange(int16_t index) {
    return index >= 0 && index < SkinChooser::ThumbnailCount;
}

} // namespace

SkinChooser::SkinChooser(clsCard& engine, SoundSink& sound, PictureClip& picClipTemp,
                         const Thumbnails& picSkin, PictureCanvas& picCurrSkin, QLabel& lblSkinName,
                         QString artFolder, QObject* parent)
    : SkinChooser(engine, sound, picClipTemp, picSkin, picCurrSkin, lblSkinName,
                  std::move(artFolder), DropServices{}, parent) {}

SkinChooser::SkinChooser(clsCard& engine, SoundSink& sound, PictureClip& picClipTemp,
                         const Thumbnails& picSkin, PictureCanvas& picCurrSkin, QLabel& lblSkinName,
                         QString artFolder, DropServices drop, QObject* parent)
    : QObject(parent), engine_(engine), sound_(sound), picClipTemp_(picClipTemp), picSkin_(picSkin),
      picCurrSkin_(picCurrSkin), lblSkinName_(lblSkinName), artFolder_(std::move(artFolder)),
      drop_(std::move(drop)) {
    // The name comes from a file name: shown as it stands, never read as markup.
    lblSkinName_.setTextFormat(Qt::PlainText);
    for (PictureCanvas* view : picSkin_) {
        connect(view, &PictureCanvas::MouseMoved, this,
                [this](int index) { picSkin_MouseMove(static_cast<int16_t>(index)); });
        connect(view, &PictureCanvas::MouseReleased, this,
                [this](int index) { picSkin_MouseUp(static_cast<int16_t>(index)); });
        // What can be seen to stand in the way is seen before the drop is answered, so that
        // the program the file came from hears that nothing was taken; the player is told
        // once that program has its answer.
        view->SetDropCheck([this](int index, const QList<QUrl>& urls) {
            return DropProblem(static_cast<int16_t>(index), urls);
        });
        connect(
            view, &PictureCanvas::DropRefused, this,
            [this](int, const QString& reason) { Tell(reason); }, Qt::QueuedConnection);
        // Handled once the drop is over: the question box must not hold up the program the
        // file came from, which waits until the drop is answered.
        connect(
            view, &PictureCanvas::FilesDropped, this,
            [this](int index, const QList<QUrl>& urls) {
                auto at = static_cast<int16_t>(index);
                picSkin_OLEDragDrop(at, urls);
            },
            Qt::QueuedConnection);
    }
}

QString SkinChooser::ArtFolderOf(const QString& programFolder) {
    return programFolder + QStringLiteral("/Art/");
}

QStringList SkinChooser::ListArtFolder(const QString& artFolder, int* error) {
    const QDir folder(artFolder);
    // By the file system's bytes: a name that is not UTF-8 is listed, and opens, too.
    QStringList names = LocalPath::List(artFolder, error);
    // Only regular files, links followed: a link to a pipe or a device is no picture, and
    // would block whoever opened it.
    names.removeIf([&](const QString& name) {
        return name.startsWith(u'.') || !OutsideFile::IsRegular(folder.filePath(name));
    });
    std::sort(names.begin(), names.end(), ListedBefore);
    return names;
}

QString SkinChooser::SkinName(const QString& fileName) {
    if (fileName.size() < 4) return fileName;
    return fileName.left(fileName.size() - 4);
}

QRect SkinChooser::ThumbnailGeometry(int index) {
    // 60, 690, 1320 and 30, 690, 1350, 2010 twips at 15 twips a pixel.
    static constexpr int Left[3] = {4, 46, 88};
    static constexpr int Top[4] = {2, 46, 90, 134};
    return {QPoint(Left[index % 3], Top[index / 3]), ThumbnailSize};
}

SkinChooser::Thumbnails SkinChooser::CreateThumbnails(QWidget* container) {
    Thumbnails views{};
    for (int i = 0; i < ThumbnailCount; ++i) {
        views[i] = new PictureCanvas(ThumbnailSize, i, container);
        views[i]->move(ThumbnailGeometry(i).topLeft());
        views[i]->SetAcceptsFileDrops(true);
    }
    return views;
}

QString SkinChooser::DefaultUserArtFolder() {
    const QString data = UserFolders::Data();
    return data.isEmpty() ? QString() : data + QStringLiteral("/Quatrelo/Art/");
}

QString SkinChooser::SkinPath(const QString& fileName) const {
    if (InRange(selectedSkin_) && selectedSkin_ < skinCount_ &&
        picSkin_[selectedSkin_]->Tag() == fileName)
        return folder_[selectedSkin_] + fileName;
    for (int16_t i = 0; i < skinCount_; ++i)
        if (picSkin_[i]->Tag() == fileName) return folder_[i] + fileName;
    return artFolder_ + fileName;
}

QStringList SkinChooser::SkinFolders() const {
    QStringList folders{artFolder_};
    if (!drop_.UserArtFolder.isEmpty()) folders << drop_.UserArtFolder;
    return folders;
}

void SkinChooser::Load() {
    for (PictureCanvas* view : picSkin_) {
        view->Cls();
        view->SetTag(QString());
    }
    folder_.fill(QString());
    skinCount_ = 0;
    hoveredSkin_ = 0;
    selectedSkin_ = 0;
    QStringList shown;
    const QStringList folders = SkinFolders();
    for (qsizetype f = 0; f < folders.size(); ++f) {
        const QString& folder = folders[f];
        // The same folder named twice is listed once.
        if (f > 0 &&
            QFileInfo(folder).canonicalFilePath() == QFileInfo(artFolder_).canonicalFilePath())
            continue;
        int error = 0;
        const QStringList names = ListArtFolder(folder, &error);
        if (f == 0) artFolderError_ = error;
        for (const QString& name : names) {
            if (skinCount_ == ThumbnailCount) break;
            // One name, one skin: the engine knows a skin by its file name alone.
            if (shown.contains(name)) continue;
            if (DrawThumbnailFrom(skinCount_, folder, name)) {
                shown << name;
                ++skinCount_;
            }
        }
    }
    picSkin_MouseUp(0);
}

bool SkinChooser::DrawThumbnail(int16_t t, const QString& fileName) {
    return DrawThumbnailFrom(t, artFolder_, fileName);
}

bool SkinChooser::DrawThumbnailFrom(int16_t t, const QString& folder, const QString& fileName) {
    if (!InRange(t) || !picClipTemp_.Load(folder + fileName)) return false;
    PictureCanvas& view = *picSkin_[t];
    view.Cls();
    view.PaintPicture(picClipTemp_.GraphicCell(0), CellOffset);
    view.SetDrawWidth(ThumbnailDrawWidth);
    view.SetTag(fileName);
    folder_[t] = folder;
    // The thumbnail keeps what it shows; the whole sheet is not needed any longer.
    picClipTemp_.Clear();
    return true;
}

void SkinChooser::DrawMark(int16_t t, Colour pen) {
    if (!InRange(t)) return;
    PictureCanvas& view = *picSkin_[t];
    view.DrawBox(1, 1, view.Image().width() - 1, view.Image().height() - 1, pen);
}

void SkinChooser::Mark(int16_t t) {
    DrawMark(t, Colours::Red);
}

void SkinChooser::Unmark(int16_t t) {
    DrawMark(t, Colours::White);
}

void SkinChooser::picSkin_MouseMove(int16_t index) {
    if (index < 0 || index >= skinCount_ || index == hoveredSkin_) return;
    Unmark(hoveredSkin_);
    Mark(index);
    hoveredSkin_ = index;
    sound_.PlayWave(HoverSound);
}

void SkinChooser::picSkin_MouseUp(int16_t index) {
    if (index < 0 || index >= skinCount_) return;
    Unmark(selectedSkin_);
    const QString tag = picSkin_[index]->Tag();
    engine_.SetSkinPicture(tag);
    picCurrSkin_.PaintPicture(picSkin_[index]->Image(), CurrentSkinOffset);
    sound_.PlayWave(SelectSound);
    lblSkinName_.setText(LocalPath::Shown(SkinName(tag)));
    // The label was sized to its first caption; every name shows whole.
    lblSkinName_.adjustSize();
    selectedSkin_ = index;
    Mark(index);
}

void SkinChooser::StepSkin(int16_t by) {
    if (skinCount_ == 0) return;
    const int step = by % skinCount_;
    picSkin_MouseUp(static_cast<int16_t>((selectedSkin_ + step + skinCount_) % skinCount_));
}

QString SkinChooser::NoSkinReason() const {
    if (artFolderError_ != 0 && artFolderError_ != ENOENT)
        return tr("No skin is chosen: the Art folder %1 cannot be read (%2).")
            .arg(LocalPath::Shown(artFolder_), OutsideFile::SystemError(artFolderError_));
    return tr("No skin is chosen: the Art folder holds no card sheet.");
}

void SkinChooser::SetSkinCount(int16_t count) {
    skinCount_ = std::clamp<int16_t>(count, 0, ThumbnailCount);
}

QString SkinChooser::NewSkinFolder() const {
    const QFileInfo art(artFolder_);
    const bool writable =
        art.exists() ? art.isDir() && art.isWritable() : QFileInfo(art.absolutePath()).isWritable();
    if (writable || drop_.UserArtFolder.isEmpty()) return artFolder_;
    return drop_.UserArtFolder;
}

void SkinChooser::Tell(const QString& message) const {
    if (drop_.Tell) drop_.Tell(message);
}

SkinInstall::Request SkinChooser::RequestFor(int16_t& index, const QString& source) const {
    if (index > skinCount_) index = skinCount_;
    const bool replacing = index < skinCount_;
    SkinInstall::Request request;
    request.Source = source;
    request.Folder = replacing ? folder_[index] : NewSkinFolder();
    request.Replaced = replacing ? picSkin_[index]->Tag() : QString();
    request.SkinFolders = SkinFolders();
    for (int16_t i = 0; i < skinCount_; ++i)
        if (i != index || !replacing) request.OtherSkins << picSkin_[i]->Tag();
    return request;
}

QString SkinChooser::DropProblem(int16_t Index, const QList<QUrl>& Files) const {
    const QString source = PictureCanvas::FirstDroppedFile(Files);
    if (!InRange(Index) || source.isEmpty()) return {};
    return SkinInstall::Check(RequestFor(Index, source));
}

void SkinChooser::picSkin_OLEDragDrop(int16_t& Index, const QList<QUrl>& Files) {
    if (!InRange(Index)) return;
    if (Index > skinCount_) Index = skinCount_;
    const QString source = PictureCanvas::FirstDroppedFile(Files);
    if (source.isEmpty()) return;
    const bool replacing = Index < skinCount_;
    const SkinInstall::Request request = RequestFor(Index, source);

    // A replacement is checked before the player is asked; the install checks again in any
    // case, as the files may change while the question is open.
    if (replacing) {
        if (const QString problem = SkinInstall::Check(request); !problem.isEmpty()) {
            Tell(problem);
            return;
        }
        if (!(drop_.Ask && drop_.Ask(QLatin1String(ReplaceQuestion)))) return;
    }
    const SkinInstall::Outcome outcome = SkinInstall::Install(request);
    if (!outcome.Installed) {
        Tell(outcome.Message);
        return;
    }
    if (!DrawThumbnailFrom(Index, request.Folder, outcome.FileName)) {
        Tell(picClipTemp_.ErrorString());
        return;
    }
    if (Index == skinCount_) SetSkinCount(static_cast<int16_t>(skinCount_ + 1));
    picSkin_MouseUp(Index);
    picSkin_MouseMove(Index);
    if (!outcome.Message.isEmpty()) Tell(outcome.Message);
    if (!replacing && request.Folder != artFolder_ && !toldUserFolder_) {
        toldUserFolder_ = true;
        Tell(tr("The game's skins folder %1 cannot be written, so the skins you add are kept in "
                "%2.")
                 .arg(LocalPath::Shown(artFolder_), LocalPath::Shown(drop_.UserArtFolder)));
    }
}
