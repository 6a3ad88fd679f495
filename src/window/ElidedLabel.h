// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label for text from outside the program (names, dates, scores, skin names): shown as plain
// text on one line, and cut with an ellipsis where it is wider than the label's box. text()
// stays the whole text.

#include <QLabel>

class ElidedLabel final : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // What the label draws: the text on one line (line breaks and other control characters as
    // blanks), cut to the box's width with a trailing ellipsis when it does not fit.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent*) override;
};
