// A private configuration folder for the length of a test.
#include "tests/support/ScopedConfigHome.h"

#include <QtGlobal>

namespace {
constexpr const char* kConfigHome = "XDG_CONFIG_HOME";
}

ScopedConfigHome::ScopedConfigHome()
    : mPrevious(qgetenv(kConfigHome)), mHadPrevious(qEnvironmentVariableIsSet(kConfigHome)) {
    qputenv(kConfigHome, QByteArray::fromStdString(mFolder.Path()));
}

ScopedConfigHome::~ScopedConfigHome() {
    if (mHadPrevious)
        qputenv(kConfigHome, mPrevious);
    else
        qunsetenv(kConfigHome);
}
