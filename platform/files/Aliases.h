// Aliases are symbolic links here: resolving one gives the file or folder it points to.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"

// Replaces ref by the target of the link it names (following chains of links), with
// targetIsFolder and wasAliased set when given. A reference that is no link stays as it
// is. fnfErr for a link whose target is missing (a loop included); ref is then unchanged.
OSErr FSResolveAliasFile(FSRef* ref, Boolean resolveChains, Boolean* targetIsFolder,
                         Boolean* wasAliased);
