// Mapping of POSIX errno values onto classic error numbers.
#include "platform/Errors.h"

#include <cerrno>

OSErr OSErrFromErrno(int error) {
    switch (error) {
    case 0:
        return noErr;
    case ENOENT:
        return fnfErr;
    case EEXIST:
        return dupFNErr;
    case EACCES:
    case EPERM:
        return permErr;
    case EROFS:
        return wPrErr;
    case ENOSPC:
    case EDQUOT:
        return dskFulErr;
    case EFBIG:
    case EOVERFLOW:
        return fsDataTooBigErr;
    case ENOMEM:
        return memFullErr;
    case ENOTDIR:
        return dirNFErr;
    case EISDIR:
        return notAFileErr;
    case EBUSY:
    case ETXTBSY:
        return fBsyErr;
    case EMFILE:
    case ENFILE:
        return tmfoErr;
    case ENAMETOOLONG:
    case EILSEQ:
        return bdNamErr;
    case EINVAL:
        return paramErr;
    case ELOOP:
        return linkLoopErr;
    default:
        return ioErr;
    }
}

OSErr FailureFromErrno(int error) {
    return error != 0 ? OSErrFromErrno(error) : OSErr(ioErr);
}
