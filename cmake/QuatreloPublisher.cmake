# SPDX-License-Identifier: GPL-3.0-or-later
# What whoever publishes the game sets once (cmake -D…): the addresses the game shows and opens,
# the metadata's homepage and contact. The defaults are placeholders.
set(QUATRELO_MAKER_ADDRESS quatrelo.example CACHE STRING
    "The maker's web address, a host name: the game's link label and the page it opens")
set(QUATRELO_PRODUCT_ADDRESS quatrelo.example/play CACHE STRING
    "The game's own page, host and path: the game's link and the metadata's homepage")
set(QUATRELO_CONTACT games@quatrelo.example CACHE STRING
    "The maintainer's mail address: the metadata's contact for updates")

# The labels are fixed in the layout and the start-up check refuses a text that overflows its
# box (the game shows its font notice and ends): warn of an address longer than the default.
foreach(setting QUATRELO_MAKER_ADDRESS QUATRELO_PRODUCT_ADDRESS)
    string(LENGTH "${${setting}}" length)
    if(length GREATER 21)
        message(WARNING "${setting} (${${setting}}) is longer than 21 characters and may not fit "
            "its label: then the game refuses to start. Try it with ./play.")
    endif()
endforeach()
