// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A skin's cards as the board shows them, drawn by the game's own board display on a headless
// stage and painted by the board's square widget: a card locked on a square, the active card
// moved over it (shaded and framed in mask mode), and the locked card again once the active
// card has moved on. For the art's tests and for looking at the skins.

#include "HeadlessGame.h"
#include "PictureClip.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

class SquareWidget;

class ActiveCardProof {
public:
    // The square the locked card lies on, next to the start square so one move reaches it.
    static constexpr int16_t LockedSquare = 13;

    // The locked card to show under active card n: another shape, colour and quantity among the
    // 36 playing cards, so a picture that mixed the two would show it.
    static int16_t LockedUnder(int16_t active) { return static_cast<int16_t>((active + 13) % 36); }

    ActiveCardProof();
    ~ActiveCardProof();
    ActiveCardProof(const ActiveCardProof&) = delete;
    ActiveCardProof& operator=(const ActiveCardProof&) = delete;

    // Loads a card sheet; false with the cutter's message in `error` when it cannot be read.
    bool Load(const QString& sheetPath, QString* error = nullptr);

    // The 60 x 60 drawing area of a square that shows `card` locked there.
    QImage Locked(int16_t card);
    // The drawing area of the locked card's square while the active card lies over it.
    QImage ActiveOver(int16_t active, int16_t locked);
    // The same square after the active card has moved on to the free square beside it.
    QImage LockedAfterActiveLeft(int16_t active, int16_t locked);

private:
    void LayLocked(int16_t locked);
    QImage Render();

    PictureClip sheet_;
    std::unique_ptr<HeadlessGame> game_;
    std::unique_ptr<SquareWidget> square_;
};
