// The framework's own pane classes and its control set, by four-character class id.
#pragma once

// 'dlog' 'wind' 'prnt' 'plac' 'cicn' 'tabg' 'pict' 'view' 'offv' 'scrl' 'pane' 'txtv'
// 'cbbt' ('prnt', 'plac', 'offv' and 'pict' are plain views and panes).
void RegisterFrameworkClasses();

class UControlRegistry {
public:
    UControlRegistry() = delete;
    // 'pbut' 'cbox' 'rdbt' 'etxt' 'stxt' 'bbut' 'popb' 'slid' 'pbar' 'sbar' 'tabs' 'rgpv'.
    static void RegisterAMClasses();
};
