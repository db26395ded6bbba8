// A dialog's port starts out black, and its static texts, drawn by widgets without a
// background of their own, would stand on it unreadably. EraseDialogBackground makes every
// drawing of the dialog erase its area to the style's window colour before the panes draw.
#pragma once

class LWindow;

void EraseDialogBackground(LWindow* dialog);
