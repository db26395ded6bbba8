// StTextRead: marks one read of a text model format as running for its lifetime, so that
// a read of the same format started meanwhile (through the progress callback) is refused.
#pragma once

class StTextRead {
public:
    explicit StTextRead(bool& running) : mRunning(running) { mRunning = true; }
    ~StTextRead() { mRunning = false; }
    StTextRead(const StTextRead&) = delete;
    StTextRead& operator=(const StTextRead&) = delete;

private:
    bool& mRunning;
};
