// Points the user's configuration folder (XDG_CONFIG_HOME) at a fresh temporary folder
// while it lives, so that tests of the preference store never touch the real user's.
#pragma once

#include "tests/support/ScratchFolder.h"
#include <QByteArray>

#include <string>

class ScopedConfigHome {
public:
    ScopedConfigHome();
    ~ScopedConfigHome();

    ScopedConfigHome(const ScopedConfigHome&) = delete;
    ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;

    std::string Path() const { return mFolder.Path(); }

private:
    ScratchFolder mFolder;
    QByteArray mPrevious;
    bool mHadPrevious;
};
