// SPDX-License-Identifier: GPL-3.0-or-later
#include "ActiveCardProof.h"

#include "SquareWidget.h"
#include "mdlGlobalVars.h"

// Sets up a small game with one locked card, moves an active card onto or off it and paints that
// square. Each picture starts with LayLocked, so it does not depend on the pictures drawn before
// it. Load comes first, because the square widget takes its card images from sheet_.
ActiveCardProof::ActiveCardProof() = default;
// Defined here, where SquareWidget is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
ActiveCardProof::~ActiveCardProof() = default;

bool ActiveCardProof::Load(const QString& sheetPath, QString* error) {
    if (sheet_.Load(sheetPath)) return true;
    if (error) *error = sheet_.ErrorString();
    return false;
}

void ActiveCardProof::LayLocked(int16_t locked) {
    // A fresh game each time: the board display starts from a clean stage and a known card.
    square_.reset();
    game_ = std::make_unique<HeadlessGame>(std::make_unique<ScriptedRandom>());
    auto& random = static_cast<ScriptedRandom&>(*game_->Random);
    random.Append(0); // the preview
    random.Append(0); // the first active card
    game_->StartGame(0);
    square_ = std::make_unique<SquareWidget>(game_->Stage.picMat[LockedSquare],
                                             [this](int16_t c) { return sheet_.GraphicCell(c); });
    // The card is placed without playing a lock, so matrix, count and picture must be set together
    // to agree.
    game_->Card.Cell(LockedSquare) = mdlGlobalVars::CardOf(locked);
    game_->Card.CardsInMatrix(1);
    game_->Stage.picMat[LockedSquare].SetPicture(locked);
}

QImage ActiveCardProof::Render() {
    return square_->Render();
}

QImage ActiveCardProof::Locked(int16_t card) {
    LayLocked(card);
    return Render();
}

QImage ActiveCardProof::ActiveOver(int16_t active, int16_t locked) {
    LayLocked(locked);
    game_->Card.CurrentCard(active);
    game_->WalkTo(LockedSquare);
    return Render();
}

QImage ActiveCardProof::LockedAfterActiveLeft(int16_t active, int16_t locked) {
    // The image is dropped; the call is made for the walk onto the square.
    ActiveOver(active, locked);
    game_->WalkTo(LockedSquare + 1);
    return Render();
}
