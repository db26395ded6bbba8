// Pauses LeakSanitizer for its lifetime, in builds with AddressSanitizer (GCC and Clang say
// so differently).
#include "tests/support/StIgnoreDriverAllocations.h"

#if defined(__SANITIZE_ADDRESS__)
#define VANTOREL_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOREL_LEAK_CHECKS 1
#endif
#endif

#ifdef VANTOREL_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>

StIgnoreDriverAllocations::StIgnoreDriverAllocations() {
    __lsan_disable();
}
StIgnoreDriverAllocations::~StIgnoreDriverAllocations() {
    __lsan_enable();
}
#else
StIgnoreDriverAllocations::StIgnoreDriverAllocations() = default;
StIgnoreDriverAllocations::~StIgnoreDriverAllocations() = default;
#endif
