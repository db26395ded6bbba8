// The queue of scripted file chooser answers and the requests they answered.
#include "platform/ui/FileChooserScript.h"

#include <deque>

namespace {

// Keeps a first-in, first-out queue of scripted answers next to copies of the last open and save
// requests and a count of both kinds. Everything lives in one static state, so answers and
// requests carry over from one test to the next until Clear replaces it.
struct ScriptState {
    std::deque<FileChooserAnswer> answers;
    OpenFileRequest lastOpen;
    SaveFileRequest lastSave;
    UInt32 shown = 0;
};

ScriptState& State() {
    static ScriptState state;
    return state;
}

} // namespace

void FileChooserScript::Choose(const FSSpec& file, size_t typeIndex) {
    State().answers.push_back(FileChooserAnswer{false, FileChoice{file, typeIndex}});
}

void FileChooserScript::Cancel(size_t typeIndex) {
    State().answers.push_back(FileChooserAnswer{true, FileChoice{FSSpec{}, typeIndex}});
}

bool FileChooserScript::Take(FileChooserAnswer& answer) {
    // An empty queue leaves the caller's answer untouched.
    if (State().answers.empty()) return false;
    answer = State().answers.front();
    State().answers.pop_front();
    return true;
}

void FileChooserScript::Clear() {
    State() = ScriptState{};
}

void FileChooserScript::NoteOpen(const OpenFileRequest& request) {
    State().lastOpen = request;
    ++State().shown;
}

void FileChooserScript::NoteSave(const SaveFileRequest& request) {
    State().lastSave = request;
    ++State().shown;
}

UInt32 FileChooserScript::ShownCount() {
    return State().shown;
}

// The reference is to the stored copy, so the next NoteOpen or Clear changes what it shows.
const OpenFileRequest& FileChooserScript::LastOpen() {
    return State().lastOpen;
}

const SaveFileRequest& FileChooserScript::LastSave() {
    return State().lastSave;
}
