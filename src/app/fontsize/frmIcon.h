// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The warning shown at start on a desktop whose fonts are too large for the game's layout; the
// program ends once it is closed.

#include <QDialog>
#include <QFont>
#include <QList>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;

class frmIcon : public QDialog {
    Q_OBJECT

public:
    // A text and the box, in twips, it is laid out in.
    struct Control {
        const char* Name;
        QString Text;
        QRect Twips;
    };

    // The window's client area in twips.
    static constexpr int ClientWidthTwips = 6135;
    static constexpr int ClientHeightTwips = 2865;
    // The sizes the window was drawn with; labels shrink below theirs only when the font at
    // hand is too wide for the boxes.
    static constexpr qreal LabelPointSize = 13.5;
    static constexpr qreal ButtonPointSize = 9.75;

    // The four lines of the notice; the last names where this desktop sets its font resolution.
    static QList<Control> Labels();
    static QString
    SettingLine(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    static const Control& Button();

    // The window's typeface: the metrics of the sans-serif the boxes were sized for, falling
    // back to the system's sans-serif.
    static QFont BaseFont();

    // The largest size from `wanted` down, in quarter points, at which every text fits the pixel
    // size of its box at the current resolution; never below 6 points.
    static qreal FittingPointSize(QFont font, qreal wanted, const QList<Control>& controls,
                                  int logicalDpiX, int logicalDpiY);

    explicit frmIcon(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* Command1;

    // Twips at this window's resolution: 15 to the pixel at 96 dots per inch.
    QRect ToPixels(const QRect& twips) const;

public slots:
    void Command1_Click();

protected:
    void showEvent(QShowEvent* event) override;
};
