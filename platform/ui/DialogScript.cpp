// The queue of scripted dialog answers.
#include "platform/ui/DialogScript.h"

#include <deque>
#include <map>

namespace {

// Keeps scripted answers in a first-in, first-out queue per layout id, beside a count of shown
// dialogs; both maps live for the whole run, so Clear must empty them between tests that should
// not affect one another.
std::map<ResIDT, std::deque<DialogAnswer>>& Answers() {
    static std::map<ResIDT, std::deque<DialogAnswer>> answers;
    return answers;
}

std::map<ResIDT, UInt32>& Shown() {
    static std::map<ResIDT, UInt32> shown;
    return shown;
}

} // namespace

void DialogScript::Answer(ResIDT layoutID, const DialogAnswer& answer) {
    Answers()[layoutID].push_back(answer);
}

bool DialogScript::Take(ResIDT layoutID, DialogAnswer& answer) {
    auto found = Answers().find(layoutID);
    // Taking the last answer leaves an empty queue in the map, so finding the id is not enough.
    if (found == Answers().end() || found->second.empty()) return false;
    answer = found->second.front();
    found->second.pop_front();
    return true;
}

bool DialogScript::HasAnswer(ResIDT layoutID) {
    auto found = Answers().find(layoutID);
    return found != Answers().end() && !found->second.empty();
}

void DialogScript::Clear() {
    Answers().clear();
    Shown().clear();
}

UInt32 DialogScript::ShownCount(ResIDT layoutID) {
    auto found = Shown().find(layoutID);
    return found == Shown().end() ? 0 : found->second;
}

void DialogScript::NoteShown(ResIDT layoutID) {
    ++Shown()[layoutID];
}
