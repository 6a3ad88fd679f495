// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows a status label's caption in a widget label.

#include "GameFonts.h"
#include "StatusLabel.h"

#include <QLabel>

class LabelBinding final : public StatusLabel::Observer {
public:
    LabelBinding(StatusLabel& model, QLabel& label) : model_(model), label_(label) {
        model_.SetObserver(this);
        // Shows the caption already set, without waiting for a change.
        CaptionChanged(model_.Caption());
    }
    ~LabelBinding() override { model_.SetObserver(nullptr); }
    // A copy's destructor would clear the observer under the original.
    LabelBinding(const LabelBinding&) = delete;
    LabelBinding& operator=(const LabelBinding&) = delete;

    void CaptionChanged(const QString& caption) override {
        // A caption with a letter that the label's font lacks (a locale's own digits or digit
        // separator) takes it from another font.
        const QFont font = GameFonts::ForText(label_.font(), caption);
        if (font != label_.font()) label_.setFont(font);
        label_.setText(caption);
        label_.adjustSize();
    }

private:
    StatusLabel& model_;
    QLabel& label_;
};
