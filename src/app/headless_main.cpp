// Until the window exists: plays one random game headless and prints how it ended.

#include "HeadlessGame.h"
#include "mdlGlobalVars.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    HeadlessGame game;
    ClockRandom choice;
    game.StartGame(1);
    int turns = 0;
    // The check runs before each turn, so a game that is over at once reports 0 turns.
    while (!game.Card.RndAction()) {
        game.PlayRandomTurn(choice);
        ++turns;
    }
    std::printf("game over after %d turns: score %s, cards left %s, %d cards on the board\n", turns,
                qPrintable(game.Stage.lblScore.Caption()),
                qPrintable(game.Stage.lblCardsLeft.Caption()), game.Card.CardsInMatrix());
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const CardRecord& cell = mdlGlobalVars::Matrix[row][column];
            // Both formats print three characters for ids up to 99, which keeps the columns
            // aligned. The format for an empty cell has no conversion, so printf ignores the id
            // passed with it.
            std::printf(cell.Quantity == mdlGlobalVars::NoAttribute ? "  ." : " %2d", cell.Id);
        }
        std::printf("\n");
    }
    return 0;
}
