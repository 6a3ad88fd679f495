// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture view in the game's own terms: a picture (a card-sheet cell, or nothing) and an
// overlay of drawing operations on top of it. The window paints views from this model; tests
// read them back without pixels.

#include <cstdint>
#include <vector>

// Colours are 0x00BBGGRR, red in the low byte.
using Colour = uint32_t;

namespace Colours {
inline constexpr Colour Black = 0x00000000;
inline constexpr Colour White = 0x00FFFFFF;
inline constexpr Colour Red = 0x000000FF;
} // namespace Colours

enum class DrawMode : uint8_t {
    CopyPen, // a drawn pixel takes the pen colour
    MaskPen, // a drawn pixel becomes pen AND pixel
};

struct DrawOp {
    bool Filled = false; // a filled box, else a box outline
    int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    Colour Pen = 0;
    int16_t Width = 1;
    DrawMode Mode = DrawMode::CopyPen;
    bool operator==(const DrawOp&) const = default;
};

// Told when a view changes (repaint when convenient) or must be shown at once.
class ViewObserver {
public:
    virtual ~ViewObserver() = default;
    virtual void ViewChanged() = 0;
    virtual void ViewRefresh() = 0;
};

class SquareView {
public:
    static constexpr int16_t NoPicture = -1;
    static constexpr int16_t ActiveWidth = 3; // the squares' line width
    int16_t Picture() const { return picture_; }
    // Assigning a picture discards the overlay.
    void SetPicture(int16_t cell);
    // Clears the overlay and keeps the picture.
    void Cls();

    DrawMode GetDrawMode() const { return mode_; }
    void SetDrawMode(DrawMode mode) { mode_ = mode; }
    int16_t DrawWidth() const { return width_; }
    void SetDrawWidth(int16_t width) { width_ = width; }

    // A box from (x1, y1) to (x2, y2) in the current pen width and drawing mode.
    void DrawBox(int x1, int y1, int x2, int y2, Colour pen, bool filled);
    void DrawFrame(); // the active card's red frame, in the current pen width
    // The active card's marks in the squares' line width of 3 pixels, which the pen keeps:
    // the red frame, and the shading over a square that holds a locked card.
    void DrawActiveFrame() {
        SetDrawWidth(ActiveWidth);
        DrawFrame();
    }
    void DrawShading(Colour shade) {
        SetDrawWidth(ActiveWidth);
        DrawBox(0, 0, 60, 60, shade, true);
    }
    // Shows the view at once (the window repaints it before returning).
    void Refresh();

    const std::vector<DrawOp>& Overlay() const { return overlay_; }

    // What the view shows, for tests and the simulator.
    bool HasFrame() const;
    bool IsShaded(Colour shade) const;
    bool IsBlackBox() const;

    void SetObserver(ViewObserver* observer) { observer_ = observer; }

private:
    void Changed() {
        if (observer_) observer_->ViewChanged();
    }

    int16_t picture_ = NoPicture;
    DrawMode mode_ = DrawMode::CopyPen;
    int16_t width_ = 1;
    std::vector<DrawOp> overlay_;
    ViewObserver* observer_ = nullptr;
};
