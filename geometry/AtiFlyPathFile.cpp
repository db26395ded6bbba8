// AtiFlyPath: the text file of a path. Numbers are written and read in the C locale
// whatever the user's locale ("%f" in a German locale would write "1,500000"), and a
// count is believed only as far as the file's size can hold its fly points.
#include "geometry/AtiFlyPath.h"

#include "platform/Errors.h"
#include "platform/files/CSafeSave.h"
#include "platform/files/FSTypes.h"
#include "platform/files/FileStream.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

std::string sgFileBase;

// The fewest bytes a fly point takes in a file: eight one-character numbers, each with a
// separator.
constexpr long kMinBytesPerFlyPoint = 16;
// Digits after the point, as "%f" writes them.
constexpr int kDecimals = 6;
constexpr int kMinFlyPointsToWrite = 5;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Reads numbers as formatted input does in the C locale: white space is skipped, and the
// first word that is no number stops the reading for good.
class NumberScanner {
public:
    explicit NumberScanner(std::FILE* file) : mFile(file) {}

    template <class T> bool Read(T& value) {
        if (mFailed || !NextWord()) return Fail();
        const char* first = mWord.data();
        const char* last = first + mWord.size();
        if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end != last) return Fail();
        return true;
    }

private:
    // A word is longer than any number written here long before this.
    static constexpr std::size_t kMaxWord = 64;

    static bool IsSpace(int c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

    bool NextWord() {
        mWord.clear();
        int c;
        while ((c = std::getc(mFile)) != EOF && IsSpace(c)) {
        }
        while (c != EOF && !IsSpace(c) && mWord.size() < kMaxWord) {
            mWord.push_back(char(c));
            c = std::getc(mFile);
        }
        return !mWord.empty() && (c == EOF || IsSpace(c));
    }

    bool Fail() {
        mFailed = true;
        return false;
    }

    std::FILE* mFile;
    std::string mWord;
    bool mFailed = false;
};

void AppendNumber(std::string& out, double value, char after) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, kDecimals);
    out.append(text, error == std::errc() ? end : text);
    out.push_back(after);
}

void AppendFour(std::string& out, float a, float b, float c, float d) {
    AppendNumber(out, a, ' ');
    AppendNumber(out, b, ' ');
    AppendNumber(out, c, ' ');
    AppendNumber(out, d, '\n');
}

long FileSize(std::FILE* file) {
    const long at = std::ftell(file);
    if (at < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(file);
    return std::fseek(file, at, SEEK_SET) == 0 ? size : -1;
}

} // namespace

void AtiFlyPath::SetBasePath(const char* base) {
    sgFileBase = base != nullptr ? base : "";
}

bool AtiFlyPath::WriteFile(const char* name) const {
    if (name == nullptr || GetFlyPointCount() < kMinFlyPointsToWrite) return false;
    std::string text;
    AppendNumber(text, mSegmentTime, '\n');
    text += std::to_string(mFlyPoints.size()) + "\n";
    for (std::size_t i = 0; i < mFlyPoints.size(); ++i) {
        const AtiVertex4& p = mFlyPoints[i];
        const AtiQuaternion& q = mOrientations[i];
        AppendFour(text, p.x, p.y, p.z, p.w);
        AppendFour(text, q.x, q.y, q.z, q.w);
    }
    FSSpec spec;
    const OSErr err = FSPathMakeFSSpec(sgFileBase + name, &spec);
    return (err == noErr || err == fnfErr) && CSafeSave::SaveWhole(spec, text) == noErr;
}

bool AtiFlyPath::ReadFile(const char* name) {
    InitPath();
    if (name == nullptr) return false;
    mName.assign(name, std::min(std::strlen(name), kMaxNameLength));
    UniqueFile file(OpenFileStream((sgFileBase + name).c_str(), "rb", nullptr));
    if (file == nullptr) return false;
    NumberScanner in(file.get());
    float segmentTime = 0.0f;
    std::int32_t count = 0;
    // A path flies one segment time a stretch: it must be a positive number.
    if (!in.Read(segmentTime) || !in.Read(count) || !(segmentTime > 0.0f) ||
        !std::isfinite(segmentTime))
        return false;
    mSegmentTime = segmentTime;
    if (count < 1) return true;
    const long size = FileSize(file.get());
    if (size < 0 || count > size / kMinBytesPerFlyPoint) {
        InitPath();
        return false;
    }
    try {
        mFlyPoints.assign(std::size_t(count), AtiVertex4{});
        mOrientations.assign(std::size_t(count), AtiQuaternion{});
    } catch (const std::bad_alloc&) {
        InitPath();
        return false;
    }
    mCurrent = 0;
    for (std::size_t i = 0; i < mFlyPoints.size(); ++i) {
        AtiVertex4& p = mFlyPoints[i];
        AtiQuaternion& q = mOrientations[i];
        // Values from the first that cannot be read on stay 0.
        for (float* value : {&p.x, &p.y, &p.z, &p.w, &q.x, &q.y, &q.z, &q.w})
            in.Read(*value);
    }
    mFlyPoints.front().w = 0.0f;
    return CompilePositionsAndOrientations();
}
