// The character and token reader of the text model formats.
#include "items3d/import/ImportTextReader.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr int kCharCount = 256;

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
    for (int c = 0; c < kCharCount; ++c)
        mPlain[c] = !IsSpace(c) && !mSingle[c] && !(options.comments && c == '#') &&
                    !(options.strings && c == '"');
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

void ImportTextReader::Append(std::string& text, const char* from, std::size_t count) {
    text.append(from, std::min(count, kMaxToken - std::min(kMaxToken, text.size())));
}

SInt32 ImportTextReader::ReadToken(std::string& token) {
    token.clear();
    int c = GetChar();
    while (IsSpace(c))
        c = GetChar();
    if (c == kEnd) return kEndOfFile;
    if (mOptions.strings && c == '"') return ReadString(token);
    if (IsSingle(c)) {
        token.push_back(static_cast<char>(c));
        return kNoErr;
    }
    token.push_back(static_cast<char>(c));
    // The rest of the token: runs of plain characters straight from the block, anything
    // else (comments, line ends, brackets) through the character reader.
    for (;;) {
        const std::size_t start = mAt;
        while (mAt < mEnd && mPlain[static_cast<unsigned char>(mBuffer[mAt])])
            ++mAt;
        Append(token, mBuffer.data() + start, mAt - start);
        if (mAt < mEnd && mBuffer[mAt] != '#') break;
        c = GetChar();
        if (c == kEnd) return kEndOfFile;
        if (!mPlain[static_cast<unsigned char>(c)]) {
            PushBack();
            break;
        }
        if (token.size() < kMaxToken) token.push_back(static_cast<char>(c));
    }
    // A token ends where the next one begins: at a single character, or at the first
    // character after white space.
    c = GetChar();
    if (c == kEnd) return kEndOfFile;
    if (IsSpace(c)) {
        do
            c = GetChar();
        while (IsSpace(c));
        if (c == kEnd) return kEndOfFile;
    }
    PushBack();
    return kNoErr;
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
    if (c != '\n') {
        line.push_back(static_cast<char>(c));
        // Without comments a line runs to its line break in the block.
        while (!mOptions.comments) {
            if (mAt == mEnd && !Fill()) break;
            const char* from = mBuffer.data() + mAt;
            const void* end = std::memchr(from, '\n', mEnd - mAt);
            const std::size_t count = end != nullptr ? static_cast<const char*>(end) - from : mEnd - mAt;
            Append(line, from, count);
            mAt += count;
            if (end != nullptr) {
                ++mAt;
                break;
            }
        }
        for (c = mOptions.comments ? GetChar() : '\n'; c != kEnd && c != '\n'; c = GetChar())
            if (line.size() < kMaxToken) line.push_back(static_cast<char>(c));
    }
    mLast = '\n';
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return kNoErr;
}
