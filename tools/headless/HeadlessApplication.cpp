// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeadlessApplication.h"

#include "GameFonts.h"

#include <QFile>
#include <QLocale>

namespace {

// Qt reads both variables when the application is constructed.
std::unique_ptr<QTemporaryDir> PrepareEnvironment() {
    // A platform already named in the environment wins; a variable that is set but empty counts as
    // unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QTemporaryDir> runtimeFolder;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeFolder = std::make_unique<QTemporaryDir>();
        if (runtimeFolder->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder->path()));
    }
    // The caller must keep this object, since destroying it deletes the folder that
    // XDG_RUNTIME_DIR names; it is null when the user's own folder is used.
    return runtimeFolder;
}

} // namespace

HeadlessApplication::HeadlessApplication(char** argv)
    : runtimeFolder_(PrepareEnvironment()), app_(argc_, argv) {
    QLocale::setDefault(QLocale::c());
    GameFonts::Load();
}
