// CGLGeometryList: display lists of geometry, recorded once.
#include "items3d/CGLGeometryList.h"

#include <GL/gl.h>

namespace {

void DeleteList(unsigned int name) {
    glDeleteLists(name, 1);
}

bool CallerRecords() {
    GLint list = 0;
    glGetIntegerv(GL_LIST_INDEX, &list);
    return list != 0;
}

} // namespace

bool CGLGeometryList::CallFor(double key) const {
    if (CallerRecords() || !mList.UsableHere() || mKey != key) return false;
    glCallList(mList.Name());
    return true;
}

bool CGLGeometryList::Begin(double key) {
    // A caller recording its own list gets the geometry itself.
    if (CallerRecords()) return false;
    Dispose();
    const GLuint list = glGenLists(1);
    if (list == 0) return false;
    mList.Set(list);
    mKey = key;
    glNewList(list, GL_COMPILE_AND_EXECUTE);
    return true;
}

void CGLGeometryList::End() {
    glEndList();
}

void CGLGeometryList::Dispose() {
    mList.Free(DeleteList);
}
