// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A widget as a screen reader sees it when its name and value are not the widget's own text:
// a counter named "score" whose value is the figure it shows, a square whose value is the card
// on it. The texts are asked for each time a reader reads them, so they are never stale. The
// value is the description too: the desktop's accessibility bus carries a value only as a number.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <functional>

class QWidget;

class AccessibleReadout final : public QAccessibleWidget {
public:
    using Text = std::function<QString()>;
    struct Texts {
        Text Name;
        Text Value;
        QAccessible::Role Role = QAccessible::StaticText;
        // Out of the player's sight: the window keeps some texts beyond its edge.
        bool OutOfSight = false;
        // For one of several choices (a level, a skin): whether it is the one chosen.
        std::function<bool()> Chosen;
    };

    AccessibleReadout(QWidget* widget, Texts texts);

    QString text(QAccessible::Text kind) const override;
    QAccessible::Role role() const override { return texts_.Role; }
    QAccessible::State state() const override;

    // From now on `widget` reads as `texts` says, until it is destroyed or Forget is called;
    // an interface Qt made for it before is dropped.
    static void Register(QWidget* widget, Texts texts);
    static void Forget(QWidget* widget);

private:
    static void DropMade(QWidget* widget);

    Texts texts_;
};
