// The character and token reader of the text model formats.
#include "items3d/import/ImportTextReader.h"

#include "items3d/import/ImportProgress.h"

#include <algorithm>
#include <cstring>
#include <functional>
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
    for (int c = 0; c < kCharCount; ++c)
        mSpace[c] = IsSpace(c);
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

void ImportTextReader::ReportProgress() const {
    if (import_progress::GetProgressProc() != nullptr) import_progress::Report(Position(), Length());
}

bool ImportTextReader::Rewind() {
    if (std::fseek(mFile, 0, SEEK_SET) != 0) return false;
    mAt = mEnd = 0;
    mBufferStart = 0;
    mPushedBack = false;
    mLast = kEnd;
    return true;
}

std::size_t ImportTextReader::CountInFile(std::string_view word) {
    if (word.empty() || word.size() > mBuffer.size() || !Rewind()) return 0;
    const std::boyer_moore_horspool_searcher searcher(word.begin(), word.end());
    std::size_t count = 0;
    // The end of each block is kept before the next, so that a word across the two counts;
    // the part of it that a counted word covers is not searched again.
    std::size_t kept = 0;
    std::size_t counted = 0;
    for (;;) {
        const std::size_t read = std::fread(mBuffer.data() + kept, 1, mBuffer.size() - kept, mFile);
        if (read == 0) break;
        const char* const end = mBuffer.data() + kept + read;
        const char* after = mBuffer.data() + counted;
        for (const char* at = after; (at = std::search(at, end, searcher)) != end; at = after) {
            ++count;
            after = at + word.size();
        }
        kept = std::min(word.size() - 1, kept + read);
        counted = static_cast<std::size_t>(std::max(after - (end - kept), std::ptrdiff_t{0}));
        std::memmove(mBuffer.data(), end - kept, kept);
    }
    Rewind();
    return count;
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
    // The common case straight from the block: white space, then a plain token that ends
    // inside the block. Anything else (a pushed-back character, a comment, a single or a
    // quote, the end of the block) takes the character reader below.
    if (!mPushedBack) {
        const std::size_t start = Skip(mSpace, mAt);
        mAt = Skip(mPlain, start);
        if (mAt > start && mAt < mEnd && !IsCommentStart(mBuffer[mAt])) {
            token = std::string_view(mBuffer.data() + start, std::min(mAt - start, kMaxToken));
            return EndToken(token);
        }
        mAt = start;
    }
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
    mAt = Skip(mPlain, mAt);
    if (mAt < mEnd && !IsCommentStart(mBuffer[mAt])) {
        token = std::string_view(mBuffer.data() + start, std::min(mAt - start, kMaxToken));
    } else {
        mSpill.clear();
        Append(mSpill, mBuffer.data() + start, mAt - start);
        if (!ReadRest(mSpill)) return kEndOfFile;
        token = mSpill;
    }
    return EndToken(token);
}

std::size_t ImportTextReader::Skip(const bool (&kind)[kCharCount], std::size_t at) const {
    // Locals, not members: a store through the block's characters could alias them.
    const char* const data = mBuffer.data();
    const std::size_t end = mEnd;
    while (at < end && kind[static_cast<unsigned char>(data[at])])
        ++at;
    return at;
}

SInt32 ImportTextReader::EndToken(std::string_view& token) {
    // A plain token ends where the next one begins: at a single character, or at the first
    // character after white space. That character stays in the block for the next read
    // when it lies there and starts no comment.
    mAt = Skip(mSpace, mAt);
    if (mAt < mEnd && !IsCommentStart(mBuffer[mAt])) return kNoErr;
    // Reading on may refill the block, which first moves a token that lies in it aside.
    mPending = &token;
    int c = GetChar();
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
        mAt = Skip(mPlain, mAt);
        Append(token, mBuffer.data() + start, mAt - start);
        if (mAt < mEnd && !IsCommentStart(mBuffer[mAt])) return true;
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
    if (!mPushedBack && !mOptions.comments) {
        // The common case: the whole line lies in the block.
        const char* const data = mBuffer.data();
        std::size_t stop = mAt;
        while (stop < mEnd && data[stop] != '\n')
            ++stop;
        if (stop < mEnd) {
            line = std::string_view(data + mAt, std::min(stop - mAt, kMaxToken));
            mAt = stop + 1;
            mLast = '\n';
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            return kNoErr;
        }
    }
    int c = GetChar();
    if (c == kEnd) return kEndOfFile;
    mSpill.clear();
    for (; c != kEnd && c != '\n'; c = GetChar())
        if (mSpill.size() < kMaxToken) mSpill.push_back(static_cast<char>(c));
    mLast = '\n';
    line = mSpill;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return kNoErr;
}
