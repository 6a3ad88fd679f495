// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A progress bar that shows a value within a range as a filled share of its area, in one solid
// colour or as a banded colour gradient, growing from any of its four edges, with an optional
// caption (a message, the percentage, or value/maximum). It knows nothing of the game; the main
// window's time bar is one instance.
//
// Every property has a getter named after it and a setter prefixed with Set. A setter that
// changes what is shown has the bar painted with the window's next frame (changes between two
// frames make one paint; a value the bar already shows makes none) and emits PropertyChanged with
// the property's name at once, so a host knows its stored settings are out of date.
//
// Colours are 32-bit 0x00BBGGRR values (red in the low byte); only the low three bytes are drawn.

#include "PropertyBag.h"

#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QPainter;
class QPaintDevice;

class ProgBar : public QWidget {
    Q_OBJECT

public:
    using Colour = std::uint32_t;
    // Bits per pixel times colour planes of the device being painted on.
    using DepthQuery = std::function<int(const QPaintDevice&)>;

    enum FillDirections : int { FromBottom = 0, FromTop = 1, FromRight = 2, FromLeft = 3 };
    enum BarStyles : int { Banded = 0, Solid = 1 };

    explicit ProgBar(QWidget* parent = nullptr);

    bool WaitForSound() const { return waitForSound_; }
    void SetWaitForSound(bool wait);

    int BarStyle() const { return barStyle_; }
    void SetBarStyle(int style);

    bool VerticalText() const { return verticalText_; }
    void SetVerticalText(bool vertical);

    Colour FontColour() const { return fontColour_; }
    void SetFontColour(Colour colour);

    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);

    Colour BarStartColour() const { return barStartColour_; }
    void SetBarStartColour(Colour colour);

    Colour BarEndColour() const { return barEndColour_; }
    void SetBarEndColour(Colour colour);

    Colour BackColour() const { return backColour_; }
    void SetBackColour(Colour colour);

    // The range setters return false and change nothing (no repaint, no notification) when the
    // range arithmetic does not fit in 32 bits or the range is empty; only settings loaded from
    // a store can make the range empty.
    int Value() const { return value_; }
    bool SetValue(int value);

    int Min() const { return min_; }
    bool SetMin(int min);

    bool ShowValue() const { return showValue_; }
    void SetShowValue(bool show);

    bool ShowPercent() const { return showPercent_; }
    void SetShowPercent(bool show);

    bool ShowMessage() const { return showMessage_; }
    void SetShowMessage(bool show);

    std::uint8_t Percent() const { return percent_; }
    bool SetPercent(std::uint8_t percent);

    QString Message() const { return message_; }
    void SetMessage(const QString& message);

    int Max() const { return max_; }
    bool SetMax(int max);

    int FillDirection() const { return fillDirection_; }
    void SetFillDirection(int direction);

    // A newly placed bar: the defaults, without repainting.
    void InitProperties();
    // Loads every setting from the store as it stands: no validation, no repaint.
    void ReadProperties(const PropertyBag& bag);
    // Saves every setting; those equal to their defaults are left out of the store.
    void WriteProperties(PropertyBag& bag) const;

    // The stored settings of the main window's time bar: light grey from the top down over dark
    // grey, no border, no caption.
    static PropertyBag TimeBarSettings();
    static QSize TimeBarSize() { return {13, 263}; }

    // Paints the bar and then the caption onto an area of the given size at the painter's
    // origin, straight over what is there. The bar is laid out on `ratio` device pixels to the
    // pixel (the display's device pixel ratio; an area of W x H is then W x H times the ratio);
    // the caption in pixels.
    void Paint(QPainter& painter, QSize inner, qreal ratio = 1);
    // The caption as it would be drawn; empty when no caption is shown.
    QString CaptionText() const;
    // The inner area of the widget, inside any border.
    QSize InnerSize() const;

    // The painting cache: zero until the first paint, then fixed for the life of the bar.
    int ColourDepth() const { return colourDepth_; }
    std::int16_t BandCount() const { return bandCount_; }
    // Replaces the way the first paint learns the colour depth (to stand in for other displays).
    void SetDepthQuery(DepthQuery query);

signals:
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Refresh();
    // The screen no longer shows the bar as it stands, not even in part.
    void ForgetShown();
    // The part of the widget that can look different between the two fill lines; none when
    // the whole bar must be painted.
    std::optional<QRect> ChangedStrip(int fromPercent, int toPercent) const;
    void Notify(const char* name);
    void DrawBar(QPainter& painter, QSize inner);
    void DrawCaption(QPainter& painter, QSize inner);

    // Held by the bar itself.
    std::uint8_t percent_ = 0;
    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
    bool showPercent_ = false;
    QString message_;
    bool showMessage_ = false;
    Colour barStartColour_ = 0;
    Colour barEndColour_ = 0;
    bool showValue_ = false;
    int fillDirection_ = 0;
    Colour backColour_ = 0;
    QString soundToPlay_; // kept for the store only
    bool playSound_ = false;
    bool verticalText_ = false;
    int barStyle_ = 0;
    bool waitForSound_ = false;

    // Held by the drawing surface: its text colour and its border.
    Colour fontColour_ = 0;
    std::int16_t borderStyle_ = 0;

    int colourDepth_ = 0;
    std::int16_t bandCount_ = 0;
    DepthQuery depthQuery_;
    // The last paint drew the whole bar as its settings stand now.
    bool shownCurrent_ = false;
    // When not empty: the bar was shown as it stood, and since then only value changes asked
    // for these strips of it, which are still to paint.
    QRegion partPending_;
};
