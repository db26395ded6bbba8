// LineItem: the height splines shared by chains of lines. The map owns each path and counts
// the lines that retain it; counts change inside the critical section, so the simulation
// thread never sees one half done.
#include "model/LineItem.h"

#include "geometry/AtiFlyPath.h"
#include "util/StThreadCritical.h"

#include <unordered_map>

namespace {

std::unordered_map<AtiFlyPath*, SInt32>& SharedPaths() {
    static std::unordered_map<AtiFlyPath*, SInt32> sPaths;
    return sPaths;
}

} // namespace

void LineItem::RetainAtiFlyPath(AtiFlyPath* path) {
    if (path == nullptr) return;
    StThreadCritical critical;
    ++SharedPaths()[path];
}

void LineItem::ReleaseAtiFlyPath(AtiFlyPath* path) {
    if (path == nullptr) return;
    StThreadCritical critical;
    auto& paths = SharedPaths();
    auto it = paths.find(path);
    if (it == paths.end()) return;
    if (it->second > 0) --it->second;
    if (it->second == 0) {
        delete it->first;
        paths.erase(it);
    }
}

void LineItem::DisposeAllAtiFlyPath() {
    auto& paths = SharedPaths();
    if (paths.empty()) return;
    StThreadCritical critical;
    for (auto& entry : paths) delete entry.first;
    paths.clear();
}

std::size_t LineItem::GetAtiFlyPathCount() {
    return SharedPaths().size();
}

void LineItem::RetainAtiFlyPath(AtiFlyPath* path, double begin, double end) {
    if (path != flyPath) {
        ReleaseAtiFlyPath();
        RetainAtiFlyPath(path);
    }
    flyPath = path;
    flyBegin = begin;
    flyEnd = end;
}

void LineItem::ReleaseAtiFlyPath() {
    if (flyPath == nullptr) return;
    ReleaseAtiFlyPath(flyPath);
    flyPath = nullptr;
    flyBegin = 0.0;
    flyEnd = 0.0;
}

bool LineItem::GetLineItemAtiFlyPath(AtiFlyPath* path) {
    return path != nullptr && SharedPaths().count(path) != 0;
}

bool LineItem::GetLineItemAtiFlyPath(AtiFlyPath* path, double time, vertex& out) {
    if (!GetLineItemAtiFlyPath(path)) return false;
    AtiVertex3 v;
    if (!path->GetPathPosition(&v, time)) return false;
    out = {v.x, v.y, v.z};
    return true;
}
