// Inside the QuickDraw layer: the vector extensions beyond SSE2 that pixel loops may use.
// The program is built for any x86-64 processor, so loops that use more ask first, at run
// time; elsewhere none are used.
#pragma once

// Byte shuffles (SSSE3) and 32-byte vectors (AVX2).
bool MayUseSsse3();
bool MayUseAvx2();

// Lets the loops use the extensions the processor has (the default) or none of them:
// tests turn them off to check the plain paths on processors that have more.
void AllowVectorExtensions(bool allowed);
