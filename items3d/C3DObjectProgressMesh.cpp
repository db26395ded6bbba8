// C3DObject: the root's progress-mesh information, built from the triangles of the tree.
#include "items3d/C3DObject.h"

#include "items3d/CDXF_3DFACE.h"
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CRIB_Attribute.h"
#include "items3d/CRootProgressMeshInfo.h"

// Ignored on nodes below the root. The information object is made on first use, even to store
// false, and belongs to the root.
void C3DObject::SetEnableProgressMeshInfo(bool on) {
    if (!IsRoot()) return;
    if (mProgressMesh == nullptr) mProgressMesh = new CRootProgressMeshInfo;
    mProgressMesh->SetEnableProgressMeshInfo(on);
}

// Call it with null on the root to rebuild: the root makes a new object and hands it down, and
// each node adds its triangles to it.
void C3DObject::RecalcProgressMeshInfo(CRootProgressMeshInfo* info) {
    if (info == nullptr) {
        if (!IsRoot()) return;
        // Read before the old object is deleted, so the setting survives the rebuild; without an
        // old object it starts as enabled.
        const bool enabled =
            mProgressMesh == nullptr || mProgressMesh->GetEnableProgressMeshInfo();
        delete mProgressMesh;
        // Keeps the member from dangling if the allocation below throws.
        mProgressMesh = nullptr;
        mProgressMesh = new CRootProgressMeshInfo;
        mProgressMesh->SetEnableProgressMeshInfo(enabled);
        info = mProgressMesh;
    }
    if (mDXF != nullptr) mDXF->RecalcProgressMeshInfo(info);
    if (mRIB != nullptr) mRIB->RecalcProgressMeshInfo(info);
    if (mFaceSet != nullptr) mFaceSet->RecalcProgressMeshInfo(info);
    for (auto& [serial, child] : mChildren) child->RecalcProgressMeshInfo(info);
    // Runs once, at the root, after the whole tree has contributed.
    if (IsRoot()) info->RecalcProgressMeshInfo();
}
