// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cases about what a file's or a folder's mode forbids mean nothing for root, whom modes do not
// bind, and CI runs the tests as root. There such a case runs again in a child process of the
// same test program as the user nobody (setpriv), with a home and a runtime folder of its own,
// and passes when the child passed it: skipped in neither place.

namespace OrdinaryUser {

// Whether this process runs as root, and so hands its mode cases to RunCurrentCase.
bool IsRoot();

// Runs the current test function's current row in a child as nobody, shows its output, and
// fails the case unless the child passed it without a skip. The case returns right after.
void RunCurrentCase();

} // namespace OrdinaryUser
