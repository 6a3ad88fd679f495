# SPDX-License-Identifier: GPL-3.0-or-later
# What whoever publishes the game sets once (cmake -D…): the addresses the game shows and opens,
# the metadata's homepage and contact. The defaults are placeholders.
set(QUATRELO_MAKER_ADDRESS quatrelo.example CACHE STRING
    "The maker's web address, a host name: the game's link label and the page it opens")
set(QUATRELO_PRODUCT_ADDRESS quatrelo.example/play CACHE STRING
    "The game's own page, host and path: the game's link and the metadata's homepage")
set(QUATRELO_CONTACT games@quatrelo.example CACHE STRING
    "The maintainer's mail address: the metadata's contact for updates")
