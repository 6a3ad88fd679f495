// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmIcon.h"

#include "Twips.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

namespace {

bool Fits(const QFont& font, const frmIcon::Control& control, int dpiX, int dpiY) {
    const QFontMetricsF metrics(font);
    const QRect box = TwipsRect(control.Twips, dpiX, dpiY);
    return metrics.horizontalAdvance(control.Text) <= box.width() &&
           metrics.height() <= box.height();
}

} // namespace

QString frmIcon::SettingLine(const QProcessEnvironment& environment) {
    // Qt's own font resolution overrides the desktop's when it is set.
    if (!environment.value(QStringLiteral("QT_FONT_DPI")).isEmpty())
        return QStringLiteral("in the QT_FONT_DPI setting");
    // The desktops' font settings (a forced font DPI, a text scaling factor) reach the program
    // as this X resource.
    return QStringLiteral("in the font DPI setting (Xft.dpi)");
}

QList<frmIcon::Control> frmIcon::Labels() {
    return {
        {"Label1", QStringLiteral("Important notice!"), QRect(1785, 210, 2070, 360)},
        {"Label2", QStringLiteral("This application works with small fonts only"),
         QRect(345, 690, 5325, 360)},
        {"Label3", QStringLiteral("Please change your system to \"Small Fonts\""),
         QRect(315, 1170, 5520, 360)},
        {"Label4", SettingLine(), QRect(1095, 1650, 3855, 360)},
    };
}

const frmIcon::Control& frmIcon::Button() {
    static const Control button{"Command1", QStringLiteral("OK"), QRect(2430, 2280, 1215, 375)};
    return button;
}

QFont frmIcon::BaseFont() {
    // The system's sans-serif on Debian (DejaVu Sans) is too wide for the boxes at these sizes;
    // Liberation Sans has the metrics of the sans-serif they were measured with.
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    return font;
}

qreal frmIcon::FittingPointSize(QFont font, qreal wanted, const QList<Control>& controls,
                                int logicalDpiX, int logicalDpiY) {
    constexpr qreal Step = 0.25;
    constexpr qreal Smallest = 6.0;
    qreal size = wanted;
    for (; size > Smallest; size -= Step) {
        font.setPointSizeF(size);
        bool all = true;
        for (const Control& control : controls)
            all = all && Fits(font, control, logicalDpiX, logicalDpiY);
        if (all) break;
    }
    return qMax(size, Smallest);
}

frmIcon::frmIcon(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Quatrelo"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setFixedSize(ToPixels(QRect(0, 0, ClientWidthTwips, ClientHeightTwips)).size());

    QFont labelFont = BaseFont();
    const QList<Control> labels = Labels();
    labelFont.setPointSizeF(
        FittingPointSize(labelFont, LabelPointSize, labels, logicalDpiX(), logicalDpiY()));
    QLabel** targets[] = {&Label1, &Label2, &Label3, &Label4};
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const Control& control = labels[i];
        QLabel* label = new QLabel(control.Text, this);
        label->setObjectName(QString::fromLatin1(control.Name));
        label->setTextFormat(Qt::PlainText);
        label->setFont(labelFont);
        // Centred in its box, so a typeface narrower than the one the box was drawn around keeps
        // the text where it was meant to be.
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(ToPixels(control.Twips));
        *targets[i] = label;
    }

    QFont buttonFont = BaseFont();
    buttonFont.setPointSizeF(ButtonPointSize);
    Command1 = new QPushButton(Button().Text, this);
    Command1->setObjectName(QString::fromLatin1(Button().Name));
    Command1->setFont(buttonFont);
    Command1->setGeometry(ToPixels(Button().Twips));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &frmIcon::Command1_Click);
}

QRect frmIcon::ToPixels(const QRect& twips) const {
    return TwipsRect(twips, logicalDpiX(), logicalDpiY());
}

void frmIcon::Command1_Click() {
    close();
}

void frmIcon::showEvent(QShowEvent* event) {
    // Qt's own placement of a dialog allows for a guessed title bar and sits well above the
    // middle; centre the window with the frame as far as it is known.
    QRect frame = frameGeometry();
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());
    QDialog::showEvent(event);
}
