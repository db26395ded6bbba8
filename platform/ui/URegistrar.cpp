// The class registry.
#include "platform/ui/URegistrar.h"

#include <unordered_map>

namespace {

// Keeps two separate tables from class ids to creator functions, one for panes and one for
// attachments, so an id may stand in both. Each table is a function-local static, built on first
// use, which lets other files register during static initialisation. Lookups use find, so asking
// for an unknown id adds no empty entry.
std::unordered_map<ClassIDT, ClassCreatorFunc>& Registry() {
    static std::unordered_map<ClassIDT, ClassCreatorFunc> registry;
    return registry;
}

std::unordered_map<ClassIDT, AttachmentCreatorFunc>& AttachmentRegistry() {
    static std::unordered_map<ClassIDT, AttachmentCreatorFunc> registry;
    return registry;
}

} // namespace

void URegistrar::RegisterClass(ClassIDT classID, ClassCreatorFunc creator) {
    Registry()[classID] = creator;
}

ClassCreatorFunc URegistrar::FindCreator(ClassIDT classID) {
    auto found = Registry().find(classID);
    return found == Registry().end() ? nullptr : found->second;
}

void URegistrar::RegisterAttachment(ClassIDT classID, AttachmentCreatorFunc creator) {
    AttachmentRegistry()[classID] = creator;
}

AttachmentCreatorFunc URegistrar::FindAttachmentCreator(ClassIDT classID) {
    auto found = AttachmentRegistry().find(classID);
    return found == AttachmentRegistry().end() ? nullptr : found->second;
}
