#include "SkinChooser.h"

#include "OutsideFile.h"
#include "PictureClip.h"
#include "SoundSink.h"
#include "clsCard.h"

#include <QDir>
#include <QLabel>
#include <QWidget>

#include <algorithm>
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
    : QObject(parent), engine_(engine), sound_(sound), picClipTemp_(picClipTemp), picSkin_(picSkin),
      picCurrSkin_(picCurrSkin), lblSkinName_(lblSkinName), artFolder_(std::move(artFolder)) {
    // The name comes from a file name: shown as it stands, never read as markup.
    lblSkinName_.setTextFormat(Qt::PlainText);
    for (PictureCanvas* view : picSkin_) {
        connect(view, &PictureCanvas::MouseMoved, this,
                [this](int index) { picSkin_MouseMove(static_cast<int16_t>(index)); });
        connect(view, &PictureCanvas::MouseReleased, this,
                [this](int index) { picSkin_MouseUp(static_cast<int16_t>(index)); });
    }
}

QString SkinChooser::ArtFolderOf(const QString& programFolder) {
    return programFolder + QStringLiteral("/Art/");
}

QStringList SkinChooser::ListArtFolder(const QString& artFolder) {
    const QDir folder(artFolder);
    QStringList names = folder.entryList(QDir::Files, QDir::Unsorted);
    // The listing includes links to pipes and devices, which no picture loader could read and
    // which would block whoever opened them.
    names.removeIf(
        [&](const QString& name) { return !OutsideFile::IsRegular(folder.filePath(name)); });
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
    }
    return views;
}

void SkinChooser::Load() {
    for (PictureCanvas* view : picSkin_) {
        view->Cls();
        view->SetTag(QString());
    }
    skinCount_ = 0;
    hoveredSkin_ = 0;
    selectedSkin_ = 0;
    for (const QString& name : ListArtFolder(artFolder_)) {
        if (skinCount_ == ThumbnailCount) break;
        if (DrawThumbnail(skinCount_, name)) ++skinCount_;
    }
    picSkin_MouseUp(0);
}

bool SkinChooser::DrawThumbnail(int16_t t, const QString& fileName) {
    if (!InRange(t) || !picClipTemp_.Load(SkinPath(fileName))) return false;
    PictureCanvas& view = *picSkin_[t];
    view.Cls();
    view.PaintPicture(picClipTemp_.GraphicCell(0), CellOffset);
    view.SetDrawWidth(ThumbnailDrawWidth);
    view.SetTag(fileName);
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
    lblSkinName_.setText(SkinName(tag));
    // The label was sized to its first caption; every name shows whole.
    lblSkinName_.adjustSize();
    selectedSkin_ = index;
    Mark(index);
}

void SkinChooser::SetSkinCount(int16_t count) {
    skinCount_ = std::clamp<int16_t>(count, 0, ThumbnailCount);
}
