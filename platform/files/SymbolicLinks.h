// Where a save through a symbolic link writes: the file its chain of links ends at.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"

#include <string>

// When path (file's path) is a symbolic link, makes file and path the end of its chain of
// links, in its real folder; each relative target counts from its own link's folder. The
// end need not exist yet. dirNFErr when the end's folder cannot be reached, linkLoopErr when
// the links loop; file and path stay as they were on any error.
OSErr FollowLinks(FSSpec& file, std::string& path);
