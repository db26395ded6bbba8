// Qt's fonts need a GUI application object: one is made on first need when the program
// has none (tests, tools). It lives until EndGuiApplication(); no exit handler deletes it,
// since by then Qt's own statics (its per-thread caches, those of Qt Network, which Qt
// Multimedia loads) are partly gone, and deleting it there loses caches or crashes.
#pragma once

#include <memory>

class QGuiApplication;

// True when a QGuiApplication (or QApplication) exists, after making one if no Qt
// application object exists at all.
bool EnsureGuiApplication();

// Keeps the application object made on first need (by this layer or the window
// framework), made by the caller just before.
void AdoptGuiApplication(std::unique_ptr<QGuiApplication> application);

// Deletes the adopted application object, if any. A program calls it at the end of main,
// so Qt frees the main thread's caches (fonts) with it while its statics still stand;
// without the call the application and its caches stay until the process ends.
void EndGuiApplication();
