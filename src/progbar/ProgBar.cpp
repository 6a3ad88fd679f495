// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgBar.h"

#include "ColourRef.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Defaults of a newly placed bar; a stored setting equal to its default is left out.
constexpr int DefaultFillDirection = ProgBar::FromLeft;
constexpr int DefaultMin = 0;
constexpr int DefaultMax = 100;
constexpr int DefaultValue = 0;
constexpr std::uint8_t DefaultPercent = 0;
constexpr std::int16_t DefaultBorderStyle = 1;
constexpr ProgBar::Colour DefaultBackColour = 0xFFFFFF;
constexpr ProgBar::Colour DefaultBarStartColour = 0x0000FF;
constexpr ProgBar::Colour DefaultBarEndColour = 0x000000;
constexpr ProgBar::Colour DefaultFontColour = 0xFF0000;
constexpr int DefaultBarStyle = ProgBar::Solid;

// The range arithmetic works on 32-bit differences; one that does not fit is refused.
std::optional<int> Difference(int a, int b) {
    // Widening one operand makes the subtraction 64-bit: 2000000000 - (-2000000000) gives
    // 4000000000, which is then refused instead of overflowing an int.
    const std::int64_t d = std::int64_t{a} - b;
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

std::optional<int> FloorToInt(double x) {
    // Rounds down rather than towards zero, which matters below zero: -2.5 becomes -3, where a
    // plain cast would give -2. The range is checked before the cast because converting a double
    // that does not fit is undefined.
    const double f = std::floor(x);
    // Written so that NaN fails too.
    if (!(f >= std::numeric_limits<int>::min() && f <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(f);
}

// The value at a filled share of the range, in double precision in this order.
std::optional<int> ValueAt(std::uint8_t percent, int min, int max) {
    const auto range = Difference(max, min);
    if (!range) return std::nullopt;
    // 33 percent of 0..10 is 3.3, so 3; 50 percent of -5..0 is -2.5, so -3.
    return FloorToInt(double(percent) / 100 * double(*range) + double(min));
}

// Rounds to the nearest integer, a half to the even neighbour (the default rounding mode).
int Nearest(double x) {
    return static_cast<int>(std::nearbyint(x));
}

// A rectangle by its edges; it covers left .. right - 1 and top .. bottom - 1.
struct Edges {
    int left, top, right, bottom;
};

void Fill(QPainter& painter, const Edges& r, const QColor& colour) {
    // An empty or inverted rectangle fills nothing (QRect would paint an inverted one).
    if (r.right <= r.left || r.bottom <= r.top) return;
    painter.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), colour);
}

// Bands side by side in one colour are filled as one rectangle: the same pixels for a fraction
// of the work (the time bar's 256 bands are all one grey, and it paints at every tick).
class BandRun {
public:
    explicit BandRun(QPainter& painter) : painter_(painter) {}
    void Add(const Edges& r, const QColor& colour) {
        if (open_ && colour == colour_ && Joins(r)) {
            run_ = {std::min(run_.left, r.left), std::min(run_.top, r.top),
                    std::max(run_.right, r.right), std::max(run_.bottom, r.bottom)};
            return;
        }
        Flush();
        run_ = r;
        colour_ = colour;
        open_ = true;
    }
    void Flush() {
        if (open_) Fill(painter_, run_, colour_);
        open_ = false;
    }

private:
    // Whether `r` and the run together make one rectangle.
    bool Joins(const Edges& r) const {
        if (r.left == run_.left && r.right == run_.right)
            return r.top == run_.bottom || r.bottom == run_.top;
        if (r.top == run_.top && r.bottom == run_.bottom)
            return r.left == run_.right || r.right == run_.left;
        return false;
    }

    QPainter& painter_;
    Edges run_{};
    QColor colour_;
    bool open_ = false;
};

QColor BandColour(float r, float g, float b) {
    // The channels are running float sums, so rounding may carry them slightly past either end;
    // QColor treats a channel outside 0 to 255 as invalid, hence the clamp.
    const auto channel = [](float v) { return std::clamp(int(std::floor(v)), 0, 255); };
    return QColor(channel(r), channel(g), channel(b));
}

int DeviceDepth(const QPaintDevice& device) {
    // Qt reports bits per pixel over all planes in one figure.
    return device.depth();
}

} // namespace

ProgBar::ProgBar(QWidget* parent) : QWidget(parent), depthQuery_(DeviceDepth) {
    // The bar paints every pixel it owns itself and leaves the gap before the unfilled part
    // alone, so nothing may clear the surface first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPointSizeF(8.25);
    captionFont.setWeight(QFont::Normal);
    captionFont.setHintingPreference(QFont::PreferFullHinting);
    setFont(captionFont);
    // The class initialisers leave the colours at zero; this call puts the real defaults in place.
    InitProperties();
}

// The time bar changes at every tick: painting it at once cost more than all else the game
// does meanwhile. It is painted with the window's next frame (several changes, one paint), and
// also whenever something else in the window repaints at once.
void ProgBar::Refresh() {
    ForgetShown();
    update();
}

void ProgBar::ForgetShown() {
    shownCurrent_ = false;
    partPending_ = QRegion();
}

// Between two fill lines only a strip of the bar changes: the bands that come and go, the gap
// short of the fill line, the remainder. Everything else paints as it is. The strip is widened
// by a band and a pixel or two of rounding on either side; where that is not enough to be sure
// (a caption, the end band, a bar not painted yet) the whole bar is painted.
std::optional<QRect> ProgBar::ChangedStrip(int fromPercent, int toPercent) const {
    if (showMessage_ || showPercent_ || showValue_ || bandCount_ == 0) return std::nullopt;
    if (fillDirection_ < FromBottom || fillDirection_ > FromLeft) return std::nullopt;
    const QSize inner = InnerSize();
    const bool vertical = fillDirection_ == FromBottom || fillDirection_ == FromTop;
    const int length = vertical ? inner.height() : inner.width();
    if (length <= 0) return std::nullopt;
    const double low = std::min(fromPercent, toPercent) / 100.0;
    const double high = std::max(fromPercent, toPercent) / 100.0;
    // Past the last band but one the end band may come or go, at the far end.
    if (high >= 1.0 - 2.0 / bandCount_ - 1.0 / length) return std::nullopt;
    const double band = double(length) / bandCount_;
    const int margin = 2 + int(std::ceil(1 / devicePixelRatioF()));
    const int near = std::max(0, int(std::floor(length * low - band)) - margin);
    const int far = std::min(length, int(std::ceil(length * high)) + margin);
    if (far <= near) return std::nullopt;
    const int border = borderStyle_ == 1 ? 1 : 0;
    switch (fillDirection_) {
    case FromTop:
        return QRect(border, border + near, inner.width(), far - near);
    case FromBottom:
        return QRect(border, border + length - far, inner.width(), far - near);
    case FromLeft:
        return QRect(border + near, border, far - near, inner.height());
    default:
        return QRect(border + length - far, border, far - near, inner.height());
    }
}

void ProgBar::Notify(const char* name) {
    emit PropertyChanged(QString::fromLatin1(name));
}

void ProgBar::SetWaitForSound(bool wait) {
    // Nothing in the painting reads this flag, so there is no repaint.
    waitForSound_ = wait;
    Notify("WaitForSound");
}

void ProgBar::SetBarStyle(int style) {
    // A style out of range on either side becomes Solid rather than the nearest valid one, so -1
    // gives Solid, not Banded.
    barStyle_ = (style < 0 || style > 1) ? int{Solid} : style;
    Refresh();
    Notify("BarStyle");
}

void ProgBar::SetVerticalText(bool vertical) {
    verticalText_ = vertical;
    Refresh();
    Notify("VerticalText");
}

void ProgBar::SetFontColour(Colour colour) {
    fontColour_ = colour;
    // The colour is held twice, in fontColour_, which DrawCaption uses, and in the widget's
    // palette. InitProperties and ReadProperties update both as well; keep them together.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(colour));
    setPalette(p);
    Refresh();
    Notify("FontColour");
}

void ProgBar::SetBorderStyle(int style) {
    // Clamped before it is narrowed: 65536 becomes 1 here, while narrowing first would turn it
    // into 0.
    borderStyle_ = static_cast<std::int16_t>(std::clamp(style, 0, 1));
    Refresh();
    Notify("BorderStyle");
}

void ProgBar::SetBarStartColour(Colour colour) {
    barStartColour_ = colour;
    Refresh();
    Notify("BarStartColour");
}

void ProgBar::SetBarEndColour(Colour colour) {
    barEndColour_ = colour;
    Refresh();
    Notify("BarEndColour");
}

void ProgBar::SetBackColour(Colour colour) {
    backColour_ = colour;
    Refresh();
    Notify("BackColour");
}

bool ProgBar::SetValue(int value) {
    if (value < min_)
        value = min_;
    else if (value > max_)
        value = max_;
    const auto range = Difference(max_, min_);
    const auto offset = Difference(value, min_);
    // An empty range has no share to show; only a loaded store can hold one.
    if (!range || !offset || *range == 0) return false;
    const auto percent = FloorToInt(double(*offset) / double(*range) * 100);
    if (!percent || *percent < 0 || *percent > std::numeric_limits<std::uint8_t>::max())
        return false;
    // Once the bar is full the ticks go on setting the same value until the card times out:
    // a bar that shows it already is not painted again.
    const bool shown = shownCurrent_ && value == value_ && *percent == percent_;
    const int before = percent_;
    value_ = value;
    percent_ = static_cast<std::uint8_t>(*percent);
    if (!shown) {
        // On a bar shown as it stands, or only waiting for strips of it, only the strip between
        // the two fill lines is painted again.
        const std::optional<QRect> strip = shownCurrent_ || !partPending_.isEmpty()
                                               ? ChangedStrip(before, percent_)
                                               : std::nullopt;
        if (strip) {
            shownCurrent_ = false;
            partPending_ += *strip;
            update(*strip);
        } else {
            Refresh();
        }
    }
    Notify("Value");
    Notify("Percent");
    return true;
}

bool ProgBar::SetMin(int min) {
    // A minimum at or above the maximum is pulled to one below it: with a maximum of 100, 150
    // becomes 99. The inner test keeps max_ - 1 from overflowing.
    if (min >= max_) {
        if (max_ == std::numeric_limits<int>::min()) return false;
        min = max_ - 1;
    }
    // The percentage stays and the value moves: at 50 percent of 0..100, a new minimum of 50 turns
    // the value from 50 into 75, and the filled share looks the same.
    const auto value = ValueAt(percent_, min, max_);
    if (!value) return false;
    min_ = min;
    value_ = *value;
    Refresh();
    Notify("Min");
    Notify("Value");
    return true;
}

void ProgBar::SetShowValue(bool show) {
    showValue_ = show;
    // Value and percentage share one place in the caption, so turning one on turns the other off.
    // The other is announced even if it was off already; turning this one off leaves the other as
    // it is.
    if (show) {
        showPercent_ = false;
        Notify("ShowPercent");
    }
    Refresh();
    Notify("ShowValue");
}

void ProgBar::SetShowPercent(bool show) {
    showPercent_ = show;
    if (show) {
        showValue_ = false;
        Notify("ShowValue");
    }
    Refresh();
    Notify("ShowPercent");
}

void ProgBar::SetShowMessage(bool show) {
    showMessage_ = show;
    Refresh();
    Notify("ShowMessage");
}

bool ProgBar::SetPercent(std::uint8_t percent) {
    // Capped here because only ReadProperties takes a stored percentage unchecked.
    percent = std::min<std::uint8_t>(percent, 100);
    const auto value = ValueAt(percent, min_, max_);
    if (!value) return false;
    // The given percentage is kept, not recomputed from the rounded value: 33 percent of 0..10
    // stores the value 3 but stays at 33, not 30.
    percent_ = percent;
    value_ = *value;
    Refresh();
    Notify("Percent");
    Notify("Value");
    return true;
}

void ProgBar::SetMessage(const QString& message) {
    message_ = message;
    Refresh();
    Notify("Message");
}

bool ProgBar::SetMax(int max) {
    // The limits are checked against each other one at a time, so order matters when both move. To
    // go from 0..100 to 200..300, set the maximum first; setting the minimum first would pull it
    // to 99.
    if (max <= min_) {
        if (min_ == std::numeric_limits<int>::max()) return false;
        max = min_ + 1;
    }
    // As in SetMin, the value follows the percentage: 25 percent of 0..100 is 25, and with a
    // maximum of 200 it becomes 50. A caller that wants a certain value sets it after the range.
    const auto value = ValueAt(percent_, min_, max);
    if (!value) return false;
    max_ = max;
    value_ = *value;
    Refresh();
    Notify("Max");
    Notify("Value");
    return true;
}

void ProgBar::SetFillDirection(int direction) {
    fillDirection_ = (direction < 0 || direction > 3) ? int{FromLeft} : direction;
    Refresh();
    Notify("FillDirection");
}

void ProgBar::InitProperties() {
    ForgetShown();
    fillDirection_ = DefaultFillDirection;
    min_ = DefaultMin;
    max_ = DefaultMax;
    value_ = DefaultValue;
    percent_ = DefaultPercent;
    message_.clear();
    showMessage_ = false;
    showPercent_ = false;
    showValue_ = false;
    borderStyle_ = DefaultBorderStyle;
    backColour_ = DefaultBackColour;
    barStartColour_ = DefaultBarStartColour;
    barEndColour_ = DefaultBarEndColour;
    fontColour_ = DefaultFontColour;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(fontColour_));
    setPalette(p);
    verticalText_ = false;
    soundToPlay_.clear();
    playSound_ = false;
    barStyle_ = DefaultBarStyle;
    waitForSound_ = false;
}

void ProgBar::ReadProperties(const PropertyBag& bag) {
    ForgetShown();
    const auto colour = [&](const char* key, Colour def) {
        return bag.ReadProperty(QString::fromLatin1(key), def).value<Colour>();
    };
    const auto integer = [&](const char* key, int def) {
        return bag.ReadProperty(QString::fromLatin1(key), def).value<int>();
    };
    const auto flag = [&](const char* key) {
        return bag.ReadProperty(QString::fromLatin1(key), false).value<bool>();
    };
    const auto text = [&](const char* key) {
        return bag.ReadProperty(QString::fromLatin1(key), QString()).value<QString>();
    };

    backColour_ = colour("BackColour", DefaultBackColour);
    barStartColour_ = colour("BarStartColour", DefaultBarStartColour);
    barEndColour_ = colour("BarEndColour", DefaultBarEndColour);
    fillDirection_ = integer("FillDirection", DefaultFillDirection);
    max_ = integer("Max", DefaultMax);
    message_ = text("Message");
    min_ = integer("Min", DefaultMin);
    percent_ = bag.ReadProperty(QStringLiteral("Percent"), QVariant::fromValue(DefaultPercent))
                   .value<std::uint8_t>();
    showMessage_ = flag("ShowMessage");
    showPercent_ = flag("ShowPercent");
    showValue_ = flag("ShowValue");
    value_ = integer("Value", DefaultValue);
    verticalText_ = flag("VerticalText");
    borderStyle_ =
        bag.ReadProperty(QStringLiteral("BorderStyle"), QVariant::fromValue(DefaultBorderStyle))
            .value<std::int16_t>();
    fontColour_ = colour("FontColour", DefaultFontColour);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(fontColour_));
    setPalette(p);
    soundToPlay_ = text("SoundToPlay");
    playSound_ = flag("PlaySound");
    barStyle_ = integer("BarStyle", DefaultBarStyle);
    waitForSound_ = flag("WaitForSound");
}

void ProgBar::WriteProperties(PropertyBag& bag) const {
    // The bag compares value and default and keeps no entry when they are equal, so a maximum of
    // 100 is not stored and comes back from DefaultMax. Changing a default constant therefore
    // changes how existing stores are read.
    const auto write = [&](const char* key, const QVariant& value, const QVariant& def) {
        bag.WriteProperty(QString::fromLatin1(key), value, def);
    };
    write("BackColour", QVariant::fromValue(backColour_), QVariant::fromValue(DefaultBackColour));
    write("BarStartColour", QVariant::fromValue(barStartColour_),
          QVariant::fromValue(DefaultBarStartColour));
    write("BarEndColour", QVariant::fromValue(barEndColour_),
          QVariant::fromValue(DefaultBarEndColour));
    write("BorderStyle", QVariant::fromValue(borderStyle_),
          QVariant::fromValue(DefaultBorderStyle));
    write("FillDirection", fillDirection_, DefaultFillDirection);
    write("FontColour", QVariant::fromValue(fontColour_), QVariant::fromValue(DefaultFontColour));
    write("Max", max_, DefaultMax);
    write("Message", message_, QString());
    write("Min", min_, DefaultMin);
    write("Percent", QVariant::fromValue(percent_), QVariant::fromValue(DefaultPercent));
    write("ShowMessage", showMessage_, false);
    write("ShowPercent", showPercent_, false);
    write("ShowValue", showValue_, false);
    write("Value", value_, DefaultValue);
    write("VerticalText", verticalText_, false);
    write("SoundToPlay", soundToPlay_, QString());
    write("PlaySound", playSound_, false);
    write("BarStyle", barStyle_, DefaultBarStyle);
    write("WaitForSound", waitForSound_, false);
}

PropertyBag ProgBar::TimeBarSettings() {
    PropertyBag bag;
    // Only settings that differ from the defaults are listed; ReadProperties fills in the rest.
    bag.Set(QStringLiteral("BackColour"), QVariant::fromValue(Colour{0x404040}));
    bag.Set(QStringLiteral("BarStartColour"), QVariant::fromValue(Colour{0xE0E0E0}));
    bag.Set(QStringLiteral("BarEndColour"), QVariant::fromValue(Colour{0xE0E0E0}));
    bag.Set(QStringLiteral("BorderStyle"), QVariant::fromValue(std::int16_t{0}));
    bag.Set(QStringLiteral("FillDirection"), int{FromTop});
    // A gradient from one grey to the same grey: bands of one colour.
    bag.Set(QStringLiteral("BarStyle"), int{Banded});
    return bag;
}

void ProgBar::SetDepthQuery(DepthQuery query) {
    // An empty query restores the default one. DrawBar asks only while colourDepth_ is zero, so a
    // query set after the first paint has no effect.
    depthQuery_ = query ? std::move(query) : DepthQuery(DeviceDepth);
}

QSize ProgBar::InnerSize() const {
    const int border = borderStyle_ == 1 ? 1 : 0;
    // The lower limit covers a widget thinner than its border: one pixel wide with a border gives
    // 0, not -1.
    return {std::max(0, width() - 2 * border), std::max(0, height() - 2 * border)};
}

void ProgBar::paintEvent(QPaintEvent* event) {
    // A paint of part of the bar (an uncovered strip) leaves the rest as it was.
    // Or of the strips still to paint over a bar that was shown as it stood.
    shownCurrent_ = QRegion(rect()).subtracted(event->region()).isEmpty() ||
                    (!partPending_.isEmpty() && partPending_.subtracted(event->region()).isEmpty());
    partPending_ = QRegion();
    QPainter painter(this);
    if (borderStyle_ == 1) {
        // A fixed single line around the inner area, as a window frame draws it.
        const QColor frame(Qt::black);
        const int w = width(), h = height();
        Fill(painter, {0, 0, w, 1}, frame);
        Fill(painter, {0, h - 1, w, h}, frame);
        Fill(painter, {0, 1, 1, h - 1}, frame);
        Fill(painter, {w - 1, 1, w, h - 1}, frame);
        painter.translate(1, 1);
    }
    Paint(painter, InnerSize(), devicePixelRatioF());
}

void ProgBar::Paint(QPainter& painter, QSize inner, qreal ratio) {
    painter.save();
    // The bar owns only its inner area, whatever it is painted onto.
    painter.setClipRect(QRect(QPoint(0, 0), inner), Qt::IntersectClip);
    // On a finer display the bar is laid out on the display's own pixels: its edges fall on whole
    // device pixels and the gradient gets as many steps as the display can show.
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    // At a ratio of 1.5, 13 by 263 pixels become 20 by 395 device pixels after rounding. That is
    // slightly more than the area, and the clip, set before scaling, cuts off the excess.
    DrawBar(painter, QSize(qRound(inner.width() * ratio), qRound(inner.height() * ratio)));
    // The scale ends here because the caption is laid out in unscaled pixels; the outer save still
    // holds the clip.
    painter.restore();
    DrawCaption(painter, inner);
    painter.restore();
}

void ProgBar::DrawBar(QPainter& painter, QSize inner) {
    if (colourDepth_ == 0) {
        // Asked once: the band count must not change under a running bar.
        colourDepth_ = painter.device() ? depthQuery_(*painter.device()) : 0;
        switch (colourDepth_) {
        case 4:
        case 8:
            bandCount_ = 64;
            break;
        case 15:
            bandCount_ = 32;
            break;
        case 16:
        case 24:
        case 32:
            bandCount_ = 256;
            break;
        default:
            bandCount_ = 64;
            colourDepth_ = 4;
            break;
        }
    }

    const int W = inner.width();
    const int H = inner.height();
    const int P = percent_;
    Edges R{0, 0, W, H};
    float r = float(Red(barStartColour_));
    float g = float(Green(barStartColour_));
    float b = float(Blue(barStartColour_));

    // The fill line, unrounded, as a distance from the edge the bar grows from.
    const double fillH = double(H) / 100 * P;
    const double fillW = double(W) / 100 * P;

    if (barStyle_ == Solid) {
        switch (fillDirection_) {
        case FromBottom:
            R.top = Nearest(H - fillH);
            break;
        case FromTop:
            R.bottom = Nearest(fillH);
            break;
        case FromRight:
            R.left = Nearest(W - fillW);
            break;
        case FromLeft:
            R.right = Nearest(fillW);
            break;
        default:
            break;
        }
        Fill(painter, R, ToQColor(barStartColour_));
    } else {
        const int N = bandCount_;
        const double stepY = double(H) / N;
        const double stepX = double(W) / N;
        const float dr = float((double(Red(barEndColour_)) - r) / N);
        const float dg = float((double(Green(barEndColour_)) - g) / N);
        const float db = float((double(Blue(barEndColour_)) - b) / N);
        double posY = 0;
        double posX = 0;
        BandRun run(painter);
        int i = 0;
        for (; i < N; ++i) {
            const QColor band = BandColour(r, g, b);
            bool inside = false;
            bool known = true;
            // A band is painted only while it lies wholly inside the filled part, so the bar
            // stops up to one band short of the fill line.
            switch (fillDirection_) {
            case FromBottom:
                R.top = Nearest(H - posY - stepY);
                R.bottom = Nearest(H - posY);
                inside = H - fillH < R.top;
                break;
            case FromTop:
                R.top = Nearest(posY);
                R.bottom = Nearest(posY + stepY);
                inside = fillH > R.bottom;
                break;
            case FromRight:
                R.left = Nearest(W - posX - stepX);
                R.right = Nearest(W - posX);
                inside = W - fillW < R.left;
                break;
            case FromLeft:
                R.left = Nearest(posX);
                R.right = Nearest(posX + stepX);
                inside = fillW > R.right;
                break;
            default:
                known = false;
                break;
            }
            if (known) {
                if (!inside) break;
                run.Add(R, band);
            }
            posY += stepY;
            posX += stepX;
            r += dr;
            g += dg;
            b += db;
        }
        run.Flush();
        // Only a bar that reached its far end gets the end band, in exactly the end colour.
        if (i >= N - 1) {
            switch (fillDirection_) {
            case FromBottom:
                R.top = 0;
                R.bottom = Nearest(stepY);
                break;
            case FromTop:
                R.top = Nearest(H - stepY);
                R.bottom = H;
                break;
            case FromRight:
                R.left = 0;
                R.right = Nearest(stepX);
                break;
            case FromLeft:
                R.left = Nearest(W - stepX);
                R.right = W;
                break;
            default:
                break;
            }
            Fill(painter, R, ToQColor(barEndColour_));
        }
    }

    if (P < 100) {
        switch (fillDirection_) {
        case FromBottom:
            R.top = 0;
            R.bottom = Nearest(H - fillH);
            break;
        case FromTop:
            R.top = Nearest(fillH);
            R.bottom = H;
            break;
        case FromRight:
            R.left = 0;
            R.right = Nearest(W - fillW);
            break;
        case FromLeft:
            R.left = Nearest(fillW);
            R.right = W;
            break;
        default:
            break;
        }
        Fill(painter, R, ToQColor(backColour_));
    }
}

QString ProgBar::CaptionText() const {
    QString text = showMessage_ ? message_ : QString();
    if (showPercent_ || showValue_) {
        // The space is added only after a message: "Time" with value 30 of 60 gives "Time 30/60",
        // an empty message just "30/60". If a store turned on both figures, the percentage wins.
        if (!text.isEmpty()) text += QLatin1Char(' ');
        if (showPercent_)
            text += QString::number(percent_) + QLatin1Char('%');
        else
            text += QString::number(value_) + QLatin1Char('/') + QString::number(max_);
    }
    return text;
}

void ProgBar::DrawCaption(QPainter& painter, QSize inner) {
    if (!showMessage_ && !showPercent_ && !showValue_) return;
    const double W = inner.width();
    const double H = inner.height();
    // Without an area there is no scale to place the caption in.
    if (W <= 0 || H <= 0) return;

    const QString text = CaptionText();
    const QFont captionFont = font();
    const QFontMetricsF metrics(captionFont, painter.device());
    // The caption is placed on a scale of 100 units across and 100 down the inner area.
    const auto unitsX = [&](double px) { return px * 100 / W; };
    const auto unitsY = [&](double px) { return px * 100 / H; };
    // Text is placed on whole pixels of the surface, where it stays crisp.
    const int ascent = QFontMetrics(captionFont, painter.device()).ascent();
    const auto draw = [&](double left, double top, const QString& s) {
        // drawText takes the baseline, so the ascent is added to turn the top of the line into it.
        painter.drawText(QPoint(Nearest(left * W / 100), Nearest(top * H / 100) + ascent), s);
    };

    painter.save();
    painter.setFont(captionFont);
    painter.setPen(ToQColor(fontColour_));
    if (!verticalText_) {
        const double height = unitsY(metrics.height());
        const double width = unitsX(metrics.horizontalAdvance(text));
        // Centred both ways: text 40 pixels wide in an area of 200 is 20 units, so it starts at 40
        // units, or pixel 80, with 80 pixels left on either side.
        draw(50 - width / 2, (100 - height) / 2, text);
    } else {
        QStringList characters;
        // Splitting by code point keeps a character stored as a surrogate pair in one piece.
        for (const char32_t c : text.toUcs4()) characters.append(QString::fromUcs4(&c, 1));
        // Every character is one line of the font high.
        const double lineHeight = unitsY(metrics.height());
        const double total = lineHeight * double(characters.size());
        // Five lines of 14 pixels in a height of 100 take 70 units and start at 15. A caption too
        // tall gives a negative start, so it overruns both ends equally and is clipped.
        double y = (100 - total) / 2;
        for (const QString& c : characters) {
            draw(50 - unitsX(metrics.horizontalAdvance(c)) / 2, y, c);
            y += lineHeight;
        }
    }
    painter.restore();
}
