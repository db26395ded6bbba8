// The editor window that the application's benchmarks share: made once per program, from
// the repository's resources, with the panes of the layout model registered.
#pragma once

class CMainWindow;

CMainWindow* BenchEditor();
