// The character and token reader of the text model formats (DXF, RIB, VRML): a C stream
// read in blocks, '#' comments skipped, one character of push-back, tokens and lines bounded
// in length, and the result codes the readers share.
#pragma once

#include "platform/MacTypes.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class ImportTextReader {
public:
    // Results of the text readers: success, a bad argument or failure, the end of the file
    // (counted as success), a file of another format, a partial read.
    static constexpr SInt32 kNoErr = 0;
    static constexpr SInt32 kFailed = -1;
    static constexpr SInt32 kEndOfFile = -2;
    static constexpr SInt32 kNotFormat = -3;
    // Read to its end, but a part that could not be saved and read back as it was read was
    // left out: the model is partial (counted as success).
    static constexpr SInt32 kPartial = -5;
    // A longer token or line is cut here; its rest is read over.
    static constexpr std::size_t kMaxToken = 4096;
    static constexpr int kEnd = -1;

    struct Options {
        // Characters that are tokens of their own.
        std::string_view singles;
        // '#' starts a comment that runs to the end of its line.
        bool comments = true;
        // A double quote starts a string token that runs to the closing quote.
        bool strings = false;
    };

    // Reads file from its current position; the length is measured once.
    ImportTextReader(std::FILE* file, Options options);
    ImportTextReader(const ImportTextReader&) = delete;
    ImportTextReader& operator=(const ImportTextReader&) = delete;

    // The file's length and the bytes read so far, for progress (clamped to 32 bits).
    SInt32 Length() const { return mLength; }
    SInt32 Position() const;
    // Tells the progress callback, when one is set, the bytes read so far.
    void ReportProgress() const;
    // Starts again at the beginning of the file (false when it cannot seek).
    bool Rewind();
    // The times word stands in the file, read from its beginning, found without reading
    // tokens; the reader then starts again at the beginning (0 when it cannot seek).
    std::size_t CountInFile(std::string_view word);

    // The next character after comments, or the pushed-back one; kEnd at the end.
    int GetChar() {
        if (mPushedBack) {
            mPushedBack = false;
            return mLast;
        }
        int c = RawChar();
        if (c == '#' && mOptions.comments) c = SkipComments();
        mLast = c;
        return c;
    }
    // Makes the last character the next one again.
    void PushBack() { mPushedBack = true; }

    // kNoErr with the next token, kEndOfFile at the end (a token in hand is dropped: a token
    // ends only where the next one begins). The view form is valid until the next read.
    SInt32 ReadToken(std::string& token);
    SInt32 ReadToken(std::string_view& token);
    // kNoErr with the next line without its line break (valid until the next read),
    // kEndOfFile at the end with nothing read; the last line may lack its line break.
    SInt32 ReadLine(std::string_view& line);

private:
    static constexpr int kCharCount = 256;

    int RawChar() {
        if (mAt == mEnd && !Fill()) return kEnd;
        return static_cast<unsigned char>(mBuffer[mAt++]);
    }
    bool Fill();
    int SkipComments();
    bool IsSingle(int c) const { return c != kEnd && mSingle[static_cast<unsigned char>(c)]; }
    bool IsCommentStart(char c) const { return c == '#' && mOptions.comments; }
    // The first position from at on in the block whose character is not of the kind.
    std::size_t Skip(const bool (&kind)[kCharCount], std::size_t at) const;
    // Reads the white space after a plain token up to the next token's first character.
    SInt32 EndToken(std::string_view& token);
    // Appends count characters, as many as the bound on tokens leaves room for.
    static void Append(std::string& text, const char* from, std::size_t count);
    SInt32 ReadString(std::string& token);
    // Reads the rest of a token that does not lie whole in the block; false at the end.
    bool ReadRest(std::string& token);

    std::FILE* mFile;
    Options mOptions;
    bool mSingle[kCharCount] = {};
    bool mSpace[kCharCount] = {};
    // Characters that continue a token: not white space, single, comment or quote.
    bool mPlain[kCharCount] = {};
    std::vector<char> mBuffer;
    std::size_t mAt = 0;
    std::size_t mEnd = 0;
    long mBufferStart = 0;
    long mStart = 0;
    SInt32 mLength = 0;
    bool mPushedBack = false;
    int mLast = kEnd;
    // Tokens and lines that do not lie whole in the block are put together here.
    std::string mSpill;
    // The token being ended, while it may still lie in the block.
    std::string_view* mPending = nullptr;
};
