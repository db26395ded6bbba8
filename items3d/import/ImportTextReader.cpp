// The character and token reader of the text model formats.
#include "items3d/import/ImportTextReader.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

SInt32 Clamped(long value) {
    return static_cast<SInt32>(std::clamp<long>(value, 0, std::numeric_limits<SInt32>::max()));
}

bool IsSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

ImportTextReader::ImportTextReader(std::FILE* file, Options options)
    : mFile(file), mOptions(options), mBuffer(kBlockSize) {
    for (char c : options.singles)
        mSingle[static_cast<unsigned char>(c)] = true;
    mStart = mBufferStart = std::ftell(file);
    if (mStart < 0) mStart = mBufferStart = 0;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        mLength = Clamped(std::ftell(file));
        std::fseek(file, mStart, SEEK_SET);
    }
}

SInt32 ImportTextReader::Position() const {
    return Clamped(mBufferStart + static_cast<long>(mAt));
}

bool ImportTextReader::Rewind() {
    if (std::fseek(mFile, 0, SEEK_SET) != 0) return false;
    mAt = mEnd = 0;
    mBufferStart = 0;
    mPushedBack = false;
    mLast = kEnd;
    return true;
}

bool ImportTextReader::Fill() {
    mBufferStart += static_cast<long>(mEnd);
    mAt = 0;
    mEnd = std::fread(mBuffer.data(), 1, mBuffer.size(), mFile);
    return mEnd > 0;
}

int ImportTextReader::SkipComments() {
    int c = '#';
    // Comment lines, and the lines right after them that begin with '#' as well.
    while (c == '#') {
        do
            c = RawChar();
        while (c != kEnd && c != '\n');
        if (c == kEnd) return kEnd;
        c = RawChar();
    }
    return c;
}

SInt32 ImportTextReader::ReadToken(std::string& token) {
    token.clear();
    bool collecting = false;
    bool spaceAfter = false;
    for (;;) {
        const int c = GetChar();
        if (c == kEnd) return kEndOfFile;
        if (IsSpace(c)) {
            spaceAfter = collecting;
            continue;
        }
        if (IsSingle(c) || (mOptions.strings && c == '"')) {
            if (collecting) {
                PushBack();
                return kNoErr;
            }
            if (c == '"') return ReadString(token);
            token.push_back(static_cast<char>(c));
            return kNoErr;
        }
        if (spaceAfter) {
            PushBack();
            return kNoErr;
        }
        collecting = true;
        if (token.size() < kMaxToken) token.push_back(static_cast<char>(c));
    }
}

SInt32 ImportTextReader::ReadString(std::string& token) {
    token.push_back('"');
    bool escaped = false;
    for (;;) {
        const int c = RawChar();
        if (c == kEnd) return kEndOfFile;
        if (token.size() < kMaxToken) token.push_back(static_cast<char>(c));
        if (c == '"' && !escaped) break;
        escaped = c == '\\' && !escaped;
    }
    mLast = '"';
    return kNoErr;
}

SInt32 ImportTextReader::ReadLine(std::string& line) {
    line.clear();
    int c = GetChar();
    if (c == kEnd) return kEndOfFile;
    for (; c != kEnd && c != '\n'; c = GetChar())
        if (line.size() < kMaxToken) line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return kNoErr;
}
