// Coin3D's reading of VRML 2.0 face sets.
#include "tests/items3d/CoinPeer.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoPath.h>
#include <Inventor/VRMLnodes/SoVRMLCoordinate.h>
#include <Inventor/VRMLnodes/SoVRMLIndexedFaceSet.h>
#include <Inventor/VRMLnodes/SoVRMLShape.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoSeparator.h>

namespace coinpeer {

// Loads a VRML file into a Coin scene graph, searches it for Shape nodes and copies points and
// coordinate indices out of those whose geometry is an IndexedFaceSet. Other geometry is skipped.
// Sets are appended to out, which is not cleared first, and a face set without a Coordinate node
// still gives an entry, with no points.
bool ReadFaceSets(const std::string& path, std::vector<FaceSet>& out) {
    SoDB::init();
    SoInput input;
    if (!input.openFile(path.c_str())) return false;
    SoSeparator* root = SoDB::readAll(&input);
    if (root == nullptr) return false;
    // Coin hands back the root with a reference count of zero; without this reference the search
    // could delete the graph while using it.
    root->ref();
    SoSearchAction search;
    search.setType(SoVRMLShape::getClassTypeId());
    search.setInterest(SoSearchAction::ALL);
    // By default a search skips children that traversal would not reach, such as unselected Switch
    // children.
    search.setSearchingAll(TRUE);
    search.apply(root);
    const SoPathList& paths = search.getPaths();
    for (int i = 0; i < paths.getLength(); ++i) {
        auto* shape = static_cast<SoVRMLShape*>(paths[i]->getTail());
        SoNode* geometry = shape->geometry.getValue();
        if (geometry == nullptr || !geometry->isOfType(SoVRMLIndexedFaceSet::getClassTypeId())) continue;
        auto* faces = static_cast<SoVRMLIndexedFaceSet*>(geometry);
        FaceSet set;
        if (auto* coord = static_cast<SoVRMLCoordinate*>(faces->coord.getValue())) {
            for (int p = 0; p < coord->point.getNum(); ++p) {
                const SbVec3f& v = coord->point[p];
                set.points.insert(set.points.end(), {v[0], v[1], v[2]});
            }
        }
        for (int k = 0; k < faces->coordIndex.getNum(); ++k)
            set.coordIndex.push_back(faces->coordIndex[k]);
        out.push_back(std::move(set));
    }
    root->unref();
    return true;
}

} // namespace coinpeer
