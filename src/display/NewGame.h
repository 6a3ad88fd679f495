#pragma once
// What the "play" command does around the engine's NewGame: the timers stop and the counters
// and their labels start afresh. The first card stays untimed until the first lock.

class clsCard;
struct GameStage;

void ResetForNewGame(clsCard& card, GameStage& stage);
