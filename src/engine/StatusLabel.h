// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text label in the game's own terms; the window shows its caption.

#include <QString>

class StatusLabel {
public:
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void CaptionChanged(const QString& caption) = 0;
    };

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption) {
        caption_ = caption;
        if (observer_) observer_->CaptionChanged(caption_);
    }
    void SetObserver(Observer* observer) { observer_ = observer; }

private:
    QString caption_ = QStringLiteral("0");
    Observer* observer_ = nullptr;
};
