// The one open window of a class that is open at most once (a tool panel, a palette): the
// window enters itself as it is built and leaves as it closes, and the class's getter reads
// it here. A second window built while the first is open is not entered.
#pragma once

template <class Window> class SoleWindow {
public:
    SoleWindow() = delete;

    static Window* Get() { return sOpen; }
    static void Enter(Window* window) {
        if (sOpen == nullptr) sOpen = window;
    }
    static void Leave(Window* window) {
        if (sOpen == window) sOpen = nullptr;
    }

private:
    static inline Window* sOpen = nullptr;
};
