// The real file dialogs behind the file chooser service: Qt's own dialogs (never the
// desktop's), whose listing goes through the request's filter and which show its preview
// beside the list. Internal to the framework.
#pragma once

#include "platform/ui/UFileChooser.h"

OSErr RunOpenFileDialog(const OpenFileRequest& request, FileChoice& choice);
OSErr RunSaveFileDialog(const SaveFileRequest& request, FileChoice& choice);
