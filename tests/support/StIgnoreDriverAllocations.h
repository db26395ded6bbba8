// Leak checks paused while GL drivers run: llvmpipe's JIT-compiled shaders allocate memory
// the leak checker cannot trace to a library. Does nothing without the sanitizers.
#pragma once

class StIgnoreDriverAllocations {
public:
    StIgnoreDriverAllocations();
    ~StIgnoreDriverAllocations();
    StIgnoreDriverAllocations(const StIgnoreDriverAllocations&) = delete;
    StIgnoreDriverAllocations& operator=(const StIgnoreDriverAllocations&) = delete;
};
