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
    // A token still being ended lies in the block: keep it before the block is read over.
    if (mPending != nullptr && mPending->data() != mSpill.data()) {
        mSpill.assign(*mPending);
        *mPending = mSpill;
    }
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
    std::string_view view;
    const SInt32 result = ReadToken(view);
    token.assign(view);
    return result;
}

SInt32 ImportTextReader::ReadToken(std::string_view& token) {
    token = {};
    int c = GetChar();
    while (IsSpace(c))
        c = GetChar();
    if (c == kEnd) return kEndOfFile;
    if (mOptions.strings && c == '"') {
        mSpill.clear();
        if (ReadString(mSpill) != kNoErr) return kEndOfFile;
        token = mSpill;
        return kNoErr;
    }
    if (IsSingle(c)) {
        mSpill.assign(1, static_cast<char>(c));
        token = mSpill;
        return kNoErr;
    }
    // The character just read is the block's last one read: the token starts there.
    const std::size_t start = mAt - 1;
    while (mAt < mEnd && mPlain[static_cast<unsigned char>(mBuffer[mAt])])
        ++mAt;
    if (mAt < mEnd && mBuffer[mAt] != '#') {
        token = std::string_view(mBuffer.data() + start, std::min(mAt - start, kMaxToken));
    } else {
        mSpill.clear();
        Append(mSpill, mBuffer.data() + start, mAt - start);
        if (!ReadRest(mSpill)) return kEndOfFile;
        token = mSpill;
    }
    // A token ends where the next one begins: at a single character, or at the first
    // character after white space. Reading on may refill the block, which first moves a
    // token that lies in it aside.
    mPending = &token;
    c = GetChar();
    while (IsSpace(c))
        c = GetChar();
    mPending = nullptr;
    if (c == kEnd) return kEndOfFile;
    PushBack();
    return kNoErr;
}

bool ImportTextReader::ReadRest(std::string& token) {
    // Runs of plain characters straight from the block, anything else (comments, the end
    // of the block) through the character reader.
    for (;;) {
        const std::size_t start = mAt;
        while (mAt < mEnd && mPlain[static_cast<unsigned char>(mBuffer[mAt])])
            ++mAt;
        Append(token, mBuffer.data() + start, mAt - start);
        if (mAt < mEnd && mBuffer[mAt] != '#') return true;
        const int c = GetChar();
        if (c == kEnd) return false;
        if (!mPlain[static_cast<unsigned char>(c)]) {
            PushBack();
            return true;
        }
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

SInt32 ImportTextReader::ReadLine(std::string_view& line) {
    line = {};
    int c = GetChar();
    if (c == kEnd) return kEndOfFile;
    mLast = '\n';
    if (c == '\n') return kNoErr;
    const std::size_t start = mAt - 1;
    const void* end = mOptions.comments ? nullptr : std::memchr(mBuffer.data() + mAt, '\n', mEnd - mAt);
    if (end != nullptr) {
        // The whole line lies in the block.
        const std::size_t stop = static_cast<const char*>(end) - mBuffer.data();
        line = std::string_view(mBuffer.data() + start, std::min(stop - start, kMaxToken));
        mAt = stop + 1;
    } else {
        mSpill.assign(1, static_cast<char>(c));
        for (c = GetChar(); c != kEnd && c != '\n'; c = GetChar())
            if (mSpill.size() < kMaxToken) mSpill.push_back(static_cast<char>(c));
        line = mSpill;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return kNoErr;
}
