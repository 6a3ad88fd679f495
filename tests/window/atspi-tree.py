#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints what a screen reader finds of the running game on the desktop's accessibility bus: one
# line "name|role|description" per object on screen, depth first. Waits up to 10 s for the
# game to join the bus.
import sys
import time

import pyatspi


def game():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and (app.name or "").lower() == "quatrelo":
                return app
        time.sleep(0.1)
    sys.exit("the game never joined the accessibility bus")


def walk(node):
    for child in node:
        if child is None:
            continue
        if child.getState().contains(pyatspi.STATE_SHOWING):
            print("%s|%s|%s" % (child.name, child.getRoleName(), child.description))
            walk(child)


walk(game())
