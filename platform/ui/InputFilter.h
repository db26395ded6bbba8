// The application's input filter: keeps the key map and the current press (moves and the
// release of a press in a window's port go to its tracker). Internal to the framework.
#pragma once

// Installs the filter once on the Qt application (the application object calls it).
void InstallInputFilter();
