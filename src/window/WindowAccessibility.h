// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as a screen reader sees it: every control a player uses or reads has a name,
// and the ones that show something that changes (the counters, the chosen level and skin, the
// table rows, the squares and the preview) a value that says what they show now. While a
// reader listens, a value that changed is announced.
//
// The values are set in many places (the engine's counters, the board display's squares, the
// skin chooser, the score table); rather than hook each of them, the readouts are compared a few
// times a second, and only while an assistive technology is active.

#include <QAccessible>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;
class SquareView;
class frmGame;
struct frmGameControls;

class WindowAccessibility final : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT

public:
    // Where announcements go; the default hands them to Qt, which passes them on to the
    // desktop's accessibility bus.
    using Announcer = std::function<void(QAccessibleEvent&)>;

    // `controls` are the window's own, which it hands to this collaborator alone.
    WindowAccessibility(frmGame& window, const frmGameControls& controls);
    ~WindowAccessibility() override;

    // What a square or the preview shows: "empty", "covered", "active card: two blue
    // triangles", "active card: one red heart, over locked: four navy circles", "locked: …";
    // for the preview the card alone.
    QString SquareText(int16_t square) const;
    QString PreviewText() const;
    // The words of the skin the board's cards come from.
    QString CardText(int16_t card) const;

    // The name entry's names, given when the window makes the entry (it may make it after the
    // window's first frame).
    static void NameEntry(QWidget& entry, QWidget& name);

    // The high-score panel's names and readouts, once the window has made the panel (it may make
    // it after its first frame).
    void AddScorePanel();

    // Announces every readout whose value changed since it was last announced.
    void Refresh();
    void SetAnnouncer(Announcer announcer) { announce_ = std::move(announcer); }

    void accessibilityActiveChanged(bool active) override;

private:
    struct Watched {
        QPointer<QWidget> widget;
        std::function<QString()> value;
        QString last;
    };

    // The controls whose names are all a reader needs: buttons, links, pictures, panels.
    void NameControls();
    // The counters, the level, the skins and the table rows, with their values.
    void AddReadouts();
    // The squares and the preview.
    void AddBoardReadouts();
    void AddReadout(QWidget* widget, QString name, std::function<QString()> value,
                    QAccessible::Role role = QAccessible::StaticText,
                    std::function<bool()> chosen = {});
    bool BoardCovered() const;
    QString ViewText(const SquareView& view) const;

    frmGame& window_;
    const frmGameControls& controls_;
    std::vector<Watched> watched_;
    std::vector<QPointer<QWidget>> registered_;
    Announcer announce_;
    QTimer poll_;
};
