// The demo layout that scripts/run.sh opens: trains ready to run through a landscape.
#pragma once

namespace demolayout {

// Columns and rows of the demo layout.
constexpr int kColumns = 20;
constexpr int kRows = 14;

// Writes the demo layout; 0, or 1 with the reason on standard error.
int WriteDemoLayout(const char* path);

} // namespace demolayout
