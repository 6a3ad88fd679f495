// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The high-score panel and the name entry that opens over the board when a final score beats
// a stored one. While the entry is open the menu buttons are disabled; its OK button enters
// the new row. The name box has the keyboard only while the entry is open, and takes no key
// typed before it opened (during the blackout that ends the game).

#include "Panels.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class ControlLabel;
class QLabel;
class QLineEdit;
class QWidget;

class ScoreScreen final : public QObject {
public:
    struct Controls {
        QWidget* Board = nullptr;     // the entry is centred over it
        QWidget* Entry = nullptr;     // the name-entry panel (see SetEntry)
        QLineEdit* Name = nullptr;    // its text box; the text typed last stays for the next
        QLabel* FinalScore = nullptr; // the score label, as the player saw it
        std::array<ControlLabel*, ButtonCount> Menu{};
        // The panel's rows (see SetTable).
        std::array<QLabel*, 4> Names{};
        std::array<QLabel*, 4> Dates{};
        std::array<QLabel*, 4> Scores{};
        QLabel* Missed = nullptr; // under the table: a score entered that did not stay in it
    };

    explicit ScoreScreen(const Controls& controls);
    // The name entry, when the window makes it after the other controls; it must be there
    // before the entry is first offered.
    void SetEntry(QWidget& entry, QLineEdit& name);
    // The panel's rows, when the window makes the panel after the other controls; they must be
    // there before the table is first shown.
    void SetTable(const std::array<QLabel*, 4>& names, const std::array<QLabel*, 4>& dates,
                  const std::array<QLabel*, 4>& scores, QLabel& missed);

    // The table as it is stored now (another copy's rows included) into the panel's rows,
    // each text as stored; only the date "0" of the rows a new table starts with shows as a
    // dash. Says once, under the table, when the score entered last did not make it.
    void ShowTable();
    static QString DateShown(const QString& stored);
    // The high-score test at the end of a game: when the final score beats a stored row the
    // entry opens with the keyboard focus in the name box. True when it opened.
    bool OfferEntry();
    // OK: the new row goes into the table with today's date, the entry closes, the keyboard
    // goes back to the window and the menu takes clicks again. When another copy has filled
    // the table with better scores meanwhile, or the table could not be written, the next
    // ShowTable says so.
    void EnterName();
    static QString MissedText(const QString& finalScore, bool stillBeatsARow);
    bool EntryOpen() const;

protected:
    // Keeps every key typed while the entry is closed out of the name box.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EnableMenu(bool enabled);

    Controls c_;
    QString missed_;                   // for the next ShowTable
    std::optional<uint32_t> openedAt_; // on the X server's clock
    bool open_ = false;                // between OfferEntry and EnterName: the name box takes keys
};
