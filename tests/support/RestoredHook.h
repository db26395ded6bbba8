// The hook of a kind registered when a test began (the application's, or the default of
// none), registered again when the test ends: a test that registers its own hook, or
// none, leaves the suites that run after it in the same process what they found.
#pragma once

template <class Hook> class RestoredHook {
public:
    RestoredHook() : mBefore(&Hook::Get()) {}
    ~RestoredHook() { Restore(); }
    RestoredHook(const RestoredHook&) = delete;
    RestoredHook& operator=(const RestoredHook&) = delete;

    void Restore() { Hook::Register(mBefore); }

private:
    Hook* mBefore;
};
