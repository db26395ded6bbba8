// The class registry.
#include "platform/ui/URegistrar.h"

#include <unordered_map>

namespace {

std::unordered_map<ClassIDT, ClassCreatorFunc>& Registry() {
    static std::unordered_map<ClassIDT, ClassCreatorFunc> registry;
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
