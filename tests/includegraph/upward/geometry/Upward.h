// A geometry header that includes a layer above it and a POSIX header: the include-graph
// check must refuse this tree.
#pragma once

#include "items3d/C3DObject.h"

#include <unistd.h>
