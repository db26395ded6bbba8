// Drives the real file dialogs as a user would: an action run on the modal dialog once it
// is up, and the names the dialog lists in its folder.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QFileDialog;
class QObject;

// Runs action on the next modal file dialog, from the event loop that dialog runs; a
// dialog the action leaves open is cancelled.
void WhenFileDialogShows(const std::function<void(QFileDialog*)>& action);
// The same for a file dialog that other dialogs and passes of the loop may come before: it
// is looked for between events, never waited for; dropping the result stops looking.
std::unique_ptr<QObject> WhenFileDialogShowsAfterOthers(const std::function<void(QFileDialog*)>& action);
// The names listed in the dialog's current folder, sorted, once expected many are listed
// (or what is listed after a wait).
QStringList ListedFileNames(QFileDialog* dialog, int expected);
// Types a name into the dialog's file name field, with the keyboard focus there.
void TypeFileName(QFileDialog* dialog, const QString& name);
// Presses the dialog's accept button (Open or Save) as the user would.
void AcceptFileDialog(QFileDialog* dialog);
// Chooses the pop-up item of the dialog as the user would.
void ChooseFileType(QFileDialog* dialog, int index);
