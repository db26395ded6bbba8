// Bounds-checked big-endian reader: the calls that are not per field.
#include "platform/ByteReader.h"

#include "platform/Errors.h"

OSErr ByteReader::Error() const {
    return mOk ? OSErr(noErr) : OSErr(eofErr);
}

bool ByteReader::Seek(std::size_t position) {
    if (position > mSize) {
        Fail();
        return false;
    }
    mPos = position;
    return true;
}

bool ByteReader::ReadBytes(std::string& out, std::size_t count) {
    const unsigned char* at = Take(count);
    if (at == nullptr) {
        out.clear();
        return false;
    }
    out.assign(reinterpret_cast<const char*>(at), count);
    return true;
}
