// Movie files: created for writing through libavformat's file protocol, opened for
// reading as regular files only, and the movies made from them.
#include "platform/Errors.h"
#include "platform/files/FileCatalog.h"
#include "platform/files/FileStream.h"
#include "platform/quicktime/MovieRecord.h"
#include "platform/quicktime/QuickTimeErrors.h"

#include <cstdio>
#include <map>

namespace {

// Only SetMoviesError writes this here; the functions below return their errors and leave it
// alone, so a failed open or close does not show in GetMoviesError by itself.
OSErr sMoviesError = noErr;
// The open movie files by reference number. An entry with a non-null io was created for writing
// and owns that io; a null io marks a file opened for reading. The movie pointer is a back link
// and owns nothing: movie and entry may go in either order, so whichever goes first must undo the
// link.
std::map<SInt16, MovieFileEntry> sMovieFiles;
SInt16 sLastFileRef = 0;

// A reference number not in use (they count up and wrap past the largest).
SInt16 NewFileRef() {
    do {
        // The first number given is 1, and after 32767 comes 1 again, so 0 stays free to mean no
        // file.
        sLastFileRef = sLastFileRef == INT16_MAX ? SInt16(1) : SInt16(sLastFileRef + 1);
    } while (sMovieFiles.contains(sLastFileRef));
    return sLastFileRef;
}

// The explicit protocol keeps a path that itself contains a colon from being parsed as the URL of
// some other protocol.
std::string FileURL(const std::string& path) {
    return std::string(kFileProtocol) + ":" + path;
}

// Options that keep the libraries to plain files.
AVDictionary* FileOnlyOptions() {
    // The caller frees the dictionary after the open call, even a successful one, because
    // libavformat hands back the options it did not use.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", kFileProtocol, 0);
    return options;
}

OSErr OpenForWriting(const std::string& path, AVIOContext** io) {
    AVDictionary* options = FileOnlyOptions();
    const int result = avio_open2(io, FileURL(path).c_str(), AVIO_FLAG_WRITE, nullptr, &options);
    av_dict_free(&options);
    return result < 0 ? OSErrOfAVError(result, ioErr) : OSErr(noErr);
}

// Whether the frames of a stream fit a 32-bit image.
bool FitsImage(const AVCodecParameters* par) {
    // Four bytes a pixel, so a row of the widest image accepted still fits kMaxRowBytes.
    constexpr int kMaxImageWidth = kMaxRowBytes / 4;
    constexpr int kMaxImageHeight = INT16_MAX;
    return par->width > 0 && par->height > 0 && par->width <= kMaxImageWidth &&
           par->height <= kMaxImageHeight;
}

OSErr OpenDecoder(MovieRecord& movie) {
    if (OSErr err = OpenVideoDecoder(movie.format, movie.videoStream, movie.decoder); err != noErr) return err;
    const AVStream* stream = movie.format->streams[movie.videoStream];
    // A movie counts in its video media's scale where that is a whole number of units a
    // second.
    constexpr TimeScale kDefaultTimeScale = 600;
    // A time base of 1/30000 gives a scale of 30000, while 1001/30000 falls back to 600.
    // OpenVideoDecoder has already refused a denominator of zero or less.
    movie.timeScale = stream->time_base.num == 1 ? stream->time_base.den : kDefaultTimeScale;
    return noErr;
}

} // namespace

OSErr OpenVideoDecoder(AVFormatContext* format, int& videoStream, UniqueCodecContext& decoder) {
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index < 0 || codec == nullptr) return invalidMovie;
    const AVStream* stream = format->streams[index];
    // Some codecs (MPEG-4) keep their size in the stream's own headers: the demuxer reads
    // it there.
    if (stream->codecpar->width == 0 && avformat_find_stream_info(format, nullptr) < 0) return invalidMovie;
    // Checked before a decoder is allocated, since sizes and time bases come from the file and
    // later code relies on them.
    if (!FitsImage(stream->codecpar) || stream->time_base.num <= 0 || stream->time_base.den <= 0)
        return invalidMovie;
    decoder.reset(avcodec_alloc_context3(codec));
    if (decoder == nullptr) return memFullErr;
    if (avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return invalidMovie;
    // Set only on success, so a failed call leaves the caller's index as it was.
    videoStream = index;
    return noErr;
}

void SetMoviesError(OSErr err) {
    sMoviesError = err;
}

OSErr GetMoviesError() {
    return sMoviesError;
}

// The pointer stays good while other files are opened or closed, as map nodes do not move, but
// dies when CloseMovieFile erases its own entry.
MovieFileEntry* FindMovieFile(SInt16 resRefNum) {
    const auto found = sMovieFiles.find(resRefNum);
    return found == sMovieFiles.end() ? nullptr : &found->second;
}

MovieRecord::~MovieRecord() {
    // The file may already be closed, or its entry linked to a later movie made from it; only a
    // link to this movie is cleared. The file itself stays open.
    if (MovieFileEntry* file = FindMovieFile(fileRef); file != nullptr && file->movie == this)
        file->movie = nullptr;
    // A writing movie only borrows its pb from the file entry, so just the context is freed. A
    // reading movie's context opened its own input, which avformat_close_input closes too; it
    // accepts the null left by a failed open.
    if (writing)
        avformat_free_context(format);
    else
        avformat_close_input(&format);
}

OSErr EnterMovies() {
    QuietMovieLibraries();
    return noErr;
}

void ExitMovies() {}

OSErr CreateMovieFile(const FSSpec& fileSpec, OSType creator, ScriptCode scriptTag,
                      SInt32 createMovieFileFlags, SInt16* resRefNum, Movie* newMovie) {
    QuietMovieLibraries();
    if (resRefNum == nullptr || newMovie == nullptr) return paramErr;
    *resRefNum = 0;
    *newMovie = nullptr;
    std::string path;
    OSErr err = FSMakePath(fileSpec, path);
    if (err != noErr) return err;
    FSRef existing;
    if (FSMakeFSRef(fileSpec, &existing) == noErr) {
        if ((createMovieFileFlags & createMovieFileDeleteCurFile) == 0) return dupFNErr;
        if ((err = FSpDelete(fileSpec)) != noErr) return err;
    }
    if ((err = FSpCreate(fileSpec, creator, kQTFileTypeMovie, scriptTag)) != noErr) return err;
    AVIOContext* io = nullptr;
    auto movie = std::make_unique<MovieRecord>();
    // Set before anything can fail, so that the destructor frees the context as an output one on
    // every path.
    movie->writing = true;
    if ((err = OpenForWriting(path, &io)) == noErr &&
        avformat_alloc_output_context2(&movie->format, nullptr, kMovFormat, nullptr) < 0)
        err = memFullErr;
    // Either failure ends here. The io is null if the open failed, which avio_closep accepts;
    // otherwise it is closed before the newly created file is deleted.
    if (err != noErr) {
        avio_closep(&io);
        FSpDelete(fileSpec);
        return err;
    }
    movie->format->pb = io;
    movie->path = path;
    movie->fileRef = NewFileRef();
    sMovieFiles[movie->fileRef] = MovieFileEntry{path, io, movie.get()};
    *resRefNum = movie->fileRef;
    *newMovie = movie.release();
    return noErr;
}

OSErr OpenMovieFile(const FSSpec& fileSpec, SInt16* resRefNum, SInt8 permission) {
    QuietMovieLibraries();
    if (resRefNum == nullptr || permission != fsRdPerm) return paramErr;
    std::string path;
    OSErr err = FSMakePath(fileSpec, path);
    if (err != noErr) return err;
    // Only a regular file, opened without blocking: a named pipe would hang the demuxer.
    std::FILE* probe = OpenFileStream(path.c_str(), "rb", &err);
    if (probe == nullptr) return err;
    std::fclose(probe);
    *resRefNum = NewFileRef();
    // Only the path is kept: the probe is closed again, and NewMovieFromFile opens the file anew.
    sMovieFiles[*resRefNum] = MovieFileEntry{path, nullptr, nullptr};
    return noErr;
}

OSErr CloseMovieFile(SInt16 resRefNum) {
    MovieFileEntry* file = FindMovieFile(resRefNum);
    if (file == nullptr) return rfNumErr;
    // A movie still writing into the file loses it: it takes no more samples.
    MovieRecord* writer = file->movie != nullptr && file->movie->writing ? file->movie : nullptr;
    // The muxer must let go of the io before it is closed below, or its pb would dangle.
    if (writer != nullptr) {
        writer->format->pb = nullptr;
        writer->finished = true;
    }
    // Closing flushes what is still buffered, so a write error such as a full disk can first
    // appear here.
    const int result = file->io != nullptr ? avio_closep(&file->io) : 0;
    // The number is given up even when the close failed, and file dangles from here on; writer was
    // taken from it earlier for that reason.
    sMovieFiles.erase(resRefNum);
    if (result >= 0) return noErr;
    const OSErr err = OSErrOfAVError(result, ioErr);
    // What the close could not write leaves the file incomplete.
    if (writer != nullptr && writer->writeError == noErr) writer->writeError = err;
    return err;
}

OSErr NewMovieFromFile(Movie* theMovie, SInt16 resRefNum, SInt16*, StringPtr, SInt16,
                       Boolean* dataRefWasChanged) {
    if (theMovie == nullptr) return paramErr;
    *theMovie = nullptr;
    if (dataRefWasChanged != nullptr) *dataRefWasChanged = false;
    MovieFileEntry* file = FindMovieFile(resRefNum);
    // A file still open for writing is refused like an unknown number.
    if (file == nullptr || file->io != nullptr) return rfNumErr;
    auto movie = std::make_unique<MovieRecord>();
    movie->fileRef = resRefNum;
    AVDictionary* options = FileOnlyOptions();
    const int result = avformat_open_input(&movie->format, FileURL(file->path).c_str(),
                                           av_find_input_format(kMovFormat), &options);
    av_dict_free(&options);
    if (result < 0) return OSErrOfAVError(result, invalidMovie);
    const OSErr err = OpenDecoder(*movie);
    if (err != noErr) return err;
    // Linked only once the decoder is open, so a failed attempt leaves the entry untouched.
    file->movie = movie.get();
    *theMovie = movie.release();
    return noErr;
}

void DisposeMovie(Movie theMovie) {
    delete theMovie;
}
