// The application that the panel benchmarks share: made once per program, offscreen, with
// the repository's resources and the classes of the panels' layouts registered.
#pragma once

class LCommander;

LCommander* PanelBenchApp();
