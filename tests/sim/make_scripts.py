#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the long simulator scripts of this folder: two games that fill the board and one
that uses up the deck. Run it from anywhere; it writes next to itself. Their .expected files
come from running quatrelo-sim on them and reading the result against the rules."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))


def attributes(card):
    """AttrA, AttrB and Quantity of a playing card."""
    return card // 12 + 1, card % 3 + 1, (card // 3) % 4 + 1


LINES = ([[4 * k + c for k in range(4)] for c in range(4)] +
         [[4 * r + k for k in range(4)] for r in range(4)] +
         [[0, 5, 10, 15], [12, 9, 6, 3]])


def elements(cards):
    """The common elements of one full line."""
    values = [attributes(c) for c in cards]
    same = sum(len({v[i] for v in values}) == 1 for i in range(3))
    quantities = [v[2] for v in values]
    return same + (quantities == [1, 2, 3, 4]) + (quantities == [4, 3, 2, 1])


# Sixteen different cards, square by square, such that none of the ten lines shares anything:
# the board fills up without a single line being removed, in any order of locking.
BOARD = [15, 34, 8, 23, 30, 20, 18, 2, 19, 0, 35, 33, 17, 7, 6, 25]
assert all(elements([BOARD[s] for s in line]) == 0 for line in LINES)
# Bottom row first, then upwards; every lock after the first is a pointer move and a release.
ORDER = [12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3]


def draws(deal, extra):
    """The random stream for dealing `deal` in order: "play" draws the preview before the
    first card, every lock draws one more preview; `extra` is the preview after the last."""
    return [deal[1], deal[0]] + deal[2:] + [extra]


def write(name, header, lines):
    with open(os.path.join(HERE, name), "w") as out:
        out.write("# Written by make_scripts.py.\n")
        for text in header:
            out.write("# " + text + "\n")
        out.write("\n".join(lines) + "\n")


def fill_board(locks, level):
    """`locks` cards locked by the player in ORDER, at `level`; the deal covers all sixteen."""
    stream = draws([BOARD[s] for s in ORDER], 38)
    lines = ["level %d" % level, "rand " + " ".join(map(str, stream)), "button 0", "key 32"]
    for square in ORDER[1:locks]:
        lines += ["move %d" % square, "release 1"]
    return lines


LOCKED_OUT = ["key 39", "key 32", "key 27", "move 5", "release 1", "press 2", "key 80",
              "timeout", "tick"]

write("board_full.sim",
      ["Level 2. Sixteen locks that complete no line fill the board: the game is over, the",
       "board blacks out and every input is ignored; \"play\" then starts afresh."],
      fill_board(16, 2) + ["# Input is locked now."] + LOCKED_OUT + ["rand 38 4", "button 0"])

write("timeout_game_over.sim",
      ["Level 3. Fifteen locks that complete no line, then the time runs out: the game places",
       "the sixteenth card on the one free square (after drawing two taken ones) and the game",
       "is over with input locked."],
      fill_board(15, 3) + ["tick", "tick", "rand 12 7 3", "timeout", "# Input is locked now."]
      + LOCKED_OUT)

# The deck: cards 0, 1, 3, 4 (AttrA 1 and nothing else in common) fill the bottom row again
# and again. Each row scores one element: 1 bonus card for 4 cards used, so 33 rows use up 99
# cards and the lock after them the 100th.
ROW = [0, 1, 3, 4]
DECK_LOCKS = 133
deal = [ROW[k % 4] for k in range(DECK_LOCKS + 1)]
stream = draws(deal, 9)
lines = ["rand %d %d" % (stream[0], stream[1]), "button 0"]
taken = 2
for lock in range(DECK_LOCKS):
    if lock % 4 == 0:
        batch = stream[taken:taken + 4]
        taken += len(batch)
        lines.append("rand " + " ".join(map(str, batch)))
        lines.append("key 32")
    else:
        lines += ["move %d" % (12 + lock % 4), "release 1"]
assert taken == len(stream)
write("deck_used_up.sim",
      ["Level 0. Rows of four in the bottom row score one element each; the 133rd lock uses",
       "the 100th card of the deck and the game is over after its next card is shown."],
      lines + ["# Input is locked now, and a finished game cannot be paused."] + LOCKED_OUT)

# The demo: "play" draws two cards and each of the script's 161 locks one more. The script
# replaces every card the engine deals, except the one dealt by its last lock.
DEMO_DRAWS = [(11 * i + 5) % 39 for i in range(2 + 161)]
write("demo.sim",
      ["Level 4. Before the first game the dump writes nothing. The demo from the help panel",
       "plays its whole script; afterwards its game takes no input, the dump holds the demo's",
       "moves, the demo button is not on the menu panel, and \"play\" starts afresh."],
      ["print", "level 4", "rand " + " ".join(map(str, DEMO_DRAWS)), "demo",
       "# Input is locked now."] + LOCKED_OUT +
      ["print", "button 1", "demo", "rand 4 9", "button 0", "move 8", "rand 17", "release 1"])
