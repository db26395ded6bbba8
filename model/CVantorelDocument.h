// CVantorelDocument: the one open layout: its grid size, name and path, environment,
// terrain textures and a copy of the user's preferences, and the layout file ('Vn02').
#pragma once

#include "geometry/vertex.h"
#include "platform/Errors.h"
#include "platform/MacTypes.h"
#include "platform/quickdraw/QDTypes.h"
#include "util/FSpUtil.h"

#include <cstddef>
#include <string>
#include <string_view>

class ByteReader;

class CVantorelDocument {
public:
    // --- Records (all big-endian, byte-exact; each field list is read and written by
    // ReadRecord and WriteRecord of platform/RecordFields.h) ------------------------------

    // One key binding of the 3D view.
    struct KeyInfo {
        static constexpr std::size_t kSize = 16;
        static constexpr SInt32 kModifierEntry = 1; // code is a modifier mask, not a key

        UInt32 code = 0;
        SInt32 modifier = 0;
        UInt32 reserved[2] = {};

        template <class IO> constexpr void Fields(IO& io) {
            io(code);
            io(modifier);
            io(reserved);
        }
    };

    // The layout's environment: the body of the 'Cenv' chunk.
    struct EnvironmentInfo {
        static constexpr std::size_t kSize = 84;
        static constexpr int kLandscapeColorCount = 4;
        static constexpr std::size_t kReservedSize = 40;

        SInt32 skyType = 0;
        UInt32 controlFlg = 0;
        RGBColor landscapeColor[kLandscapeColorCount];
        float lightPos[3] = {};
        UInt8 reserved[kReservedSize] = {};

        template <class IO> constexpr void Fields(IO& io) {
            io(skyType);
            io(controlFlg);
            io(landscapeColor);
            io(lightPos);
            io(reserved);
        }
    };

    // Terrain texture file names, 64 bytes a slot: the body of the 'trTx' chunk.
    struct TerrainTextureInfo {
        static constexpr int kSlotCount = 8;
        static constexpr int kGroundSlotCount = 3; // slots 0 to 2 are in use
        static constexpr std::size_t kSlotSize = 64;
        static constexpr std::size_t kSize = kSlotCount * kSlotSize;

        char name[kSlotCount][kSlotSize] = {};

        // The name in a slot up to its terminator; the last byte of a slot always ends it.
        std::string SlotName(int slot) const;
        // Copies a name into a slot, cut to leave room for the terminator.
        void SetSlotName(int slot, const std::string& text);
        // Zeroes the last byte of every slot, so every name is terminated.
        void TerminateSlots();

        template <class IO> constexpr void Fields(IO& io) { io(name); }
    };

    // The user's preference block (also stored as the preference record 'PreW' 1001).
    struct PreferenceData {
        static constexpr std::size_t kSize = 400;
        static constexpr int kKeyCount = 9;
        static constexpr std::size_t kTailSize = 232;

        UInt32 flags = 0;
        UInt8 backgroundRed = 0;
        UInt8 backgroundGreen = 0;
        UInt8 backgroundBlue = 0;
        UInt8 reserved1 = 0;
        SInt32 trainSpeed = 0;
        SInt32 defaultColumns = 0;
        SInt32 defaultRows = 0;
        UInt32 reserved2 = 0;
        KeyInfo keys[kKeyCount];
        UInt8 reserved3[kTailSize] = {};

        // The 8-bit background colour widened to 16 bits a component, and back.
        RGBColor GetBackgroundColor() const;
        void SetBackgroundColor(const RGBColor& color);

        template <class IO> constexpr void Fields(IO& io) {
            io(flags);
            io(backgroundRed);
            io(backgroundGreen);
            io(backgroundBlue);
            io(reserved1);
            io(trainSpeed);
            io(defaultColumns);
            io(defaultRows);
            io(reserved2);
            io(keys);
            io(reserved3);
        }
    };

    // The frame of every chunk, and the first 8 bytes of a layout file of either format.
    struct CommonHeader {
        static constexpr std::size_t kSize = 8;

        FourCharCode tag = 0;
        UInt32 length = 0; // counts these 8 bytes

        template <class IO> constexpr void Fields(IO& io) {
            io(tag);
            io(length);
        }
    };

    // The chunks of a layout file, in the order they are written.
    enum eChunk {
        kChunkTrack,
        kChunkLandscape,
        kChunkTrains,
        kChunkEnvironment,
        kChunkTerrainTexture,
        kChunkCount
    };

    // The 296-byte header at the start of a layout file.
    struct CVantorelDocumentInfoHeader {
        static constexpr std::size_t kSize = 296;
        static constexpr UInt32 kVersion = 0x00020000;
        static constexpr std::size_t kZeroSize = 4;       // the zero word after rows
        static constexpr std::size_t kReservedSize = 252; // zeros to the end of the header

        FourCharCode signature = 0;
        UInt32 totalLength = 0;
        SInt32 columns = 0;
        SInt32 rows = 0;
        UInt32 version = 0;
        UInt32 chunkOffset[kChunkCount] = {}; // 0 for a chunk not in the file

        // Whether columns and rows lie within the grid sizes a layout may have.
        bool HasValidGrid() const;

        template <class IO> constexpr void Fields(IO& io) {
            io(signature);
            io(totalLength);
            io(columns);
            io(rows);
            io.Reserved(kZeroSize);
            io(version);
            io(chunkOffset);
            io.Reserved(kReservedSize);
        }
    };

    // A fixed type: callers may hand on any number, and unknown ones change nothing.
    enum eRendererType : SInt32 { kRendererOpenGL = 0, kRendererNone = 1 };

    // Progress of a load: bytes read so far, total length from the header, file name.
    using ProgressProc = void (*)(SInt32 done, SInt32 total, char const* name);

    static constexpr SInt32 kMinGridSize = 1;
    static constexpr SInt32 kMaxGridSize = 999;
    static constexpr SInt32 kCellSize = 40; // layout pixels a cell side

    // The tag of each chunk kind.
    static constexpr FourCharCode kChunkTag[kChunkCount] = {
        FOUR_CHAR_CODE("TrkD"), FOUR_CHAR_CODE("LnI2"), FOUR_CHAR_CODE("TrnC"),
        FOUR_CHAR_CODE("Cenv"), FOUR_CHAR_CODE("trTx")};
    // The landscape chunk as an older version named it, read like 'LnI2'.
    static constexpr FourCharCode kOlderLandscapeTag = FOUR_CHAR_CODE("LnIV");

    static constexpr FourCharCode kSignature = FOUR_CHAR_CODE("Vn02");
    static constexpr FourCharCode kOlderSignature = FOUR_CHAR_CODE("MaiW");

    // Environment control flags.
    static constexpr UInt32 kEnvNoWater = 0x2;
    static constexpr UInt32 kEnvFog = 0x4;
    static constexpr UInt32 kEnvLandscapeView = 0x8;
    static constexpr UInt32 kEnvZoomBox = 0x10;
    static constexpr UInt32 kEnvLightOn = 0x20;

    // The preference flag that selects renderer type 1.
    static constexpr UInt32 kPrefRendererNone = 0x400;

    // --- Singleton ----------------------------------------------------------------------

    // The existing document, or a new one with these sizes (0 takes the default size).
    static CVantorelDocument* CreateCVantorelDocument(SInt32 columns, SInt32 rows);
    static CVantorelDocument* GetCVantorelDocument();
    static void DisposeCVantorelDocument();
    // Makes this document the resource facade's way to the layout (at start-up).
    static void RegisterWithFacade();
    // Lets item drawing ask for the renderer type.
    static void RegisterWithItemDrawing();

    // Whether a column or row count lies within 1 to 999.
    static bool IsGridSize(SInt32 size) { return size >= kMinGridSize && size <= kMaxGridSize; }

    static eRendererType GetRendererType();
    static void SetRendererType(eRendererType type);
    static void GetDefaultPreferenceData(PreferenceData& data);

    // --- File probes (CVantorelDocumentFile.cpp) ----------------------------------------

    // True when the file begins with 'Vn02' or 'MaiW'.
    static bool IsVantorelDocument(char const* path);
    // The first 8 bytes of the file; true when all 8 were read.
    static bool ReadCommonHeader(char const* path, CommonHeader& header);
    // The first 296 bytes of the file; true when all were read.
    static bool ReadCVantorelDocumentInfoHeader(char const* path,
                                                CVantorelDocumentInfoHeader& header);
    // Zeroes n bytes of the buffer and reads the first n bytes of the file into it; true
    // only when exactly n were read.
    static bool readFile(char const* path, char* buffer, SInt32 n);

    CVantorelDocument(SInt32 columns, SInt32 rows);
    virtual ~CVantorelDocument();
    CVantorelDocument(const CVantorelDocument&) = delete;
    CVantorelDocument& operator=(const CVantorelDocument&) = delete;

    virtual char const* GetName() const { return mName.c_str(); }
    virtual char const* GetPath() const { return mPath.c_str(); }

    // --- Layout file (CVantorelDocumentFile.cpp, CVantorelDocumentSave.cpp) -------------

    // Clears the document and reads the layout; false, with the document unchanged, for
    // a file that cannot be read or whose header is not a current layout's. A load that
    // stops at a cut or damaged chunk keeps what it read and still returns true; it is
    // then reported by IsPartiallyLoaded().
    virtual bool LoadFile(char const* path, ProgressProc progress);
    // The first half of LoadFile, which changes nothing: the whole file, read and its header
    // checked, or why not (as GetLastError answers after a failed LoadFile).
    static OSErr ReadLayoutFile(char const* path, std::string& bytes);
    // The second half: clears the document and reads the layout from the bytes that
    // ReadLayoutFile took from the file at the path.
    void LoadBytes(const std::string& bytes, char const* path, ProgressProc progress);
    // Writes the layout under a temporary name beside the destination and renames it
    // over it; the old file stays untouched when any step fails. True on success.
    virtual bool SaveFile(char const* path);
    // What frames a layout file besides its data: its type, its creator and what the
    // caller adds to its sidecar (the version stamp).
    struct FileFraming {
        OSType type = 0;
        OSType creator = 0;
        SidecarWriter addToSidecar;
    };
    // SaveFile with the framing saved as part of the one file: data, Finder information and
    // sidecar take the old file's place together, or the old file stays as it was.
    bool SaveFramedFile(char const* path, const FileFraming& framing);
    // Whether the last load stopped early at a cut or damaged chunk.
    bool IsPartiallyLoaded() const { return mPartiallyLoaded; }
    // Why the last LoadFile or SaveFile failed, noErr after one that succeeded, as ResError
    // answers for the last resource call: the file's own error (fnfErr, permErr, wPrErr,
    // dskFulErr, fsDataTooBigErr, notAFileErr for a pipe or folder...), badFileFormat for
    // a file that is damaged or not a layout (also after a partial load), paramErr for a
    // grid outside 1 to 999.
    OSErr GetLastError() const { return mLastError; }

    // --- World --------------------------------------------------------------------------

    // Empties name and path, takes each size within 1 to 999 (else the preference
    // default) and clears the world with a fresh renderer.
    virtual void New(SInt32 columns, SInt32 rows);
    // Empties the world; with true, makes a fresh renderer afterwards.
    virtual void Clear(bool createRenderer);
    // Loads (or finds) every 3D item that the layout names, filling the item caches.
    virtual void LoadDocumentC3DItemObjectFile();

    // --- Grid ---------------------------------------------------------------------------

    // Takes each size only when it lies within 1 to 999.
    virtual void SetSize(SInt32 columns, SInt32 rows);
    virtual void GetSize(SInt32& columns, SInt32& rows) const;
    virtual SInt32 GetCol() const { return mColumns; }
    virtual SInt32 GetRow() const { return mRows; }
    // The layout's extent in layout pixels: top 0, left 0, bottom rows x 40, right
    // columns x 40. 32-bit, since 999 cells of 40 pixels pass the 16 bits of a Rect.
    virtual SRect32 GetFrameRect() const;

    // --- Environment (CVantorelDocumentEnvironment.cpp) ---------------------------------

    virtual void InitEnvironmentInfo();
    virtual void SetEnvironmentInfo(EnvironmentInfo const* info);
    virtual void GetEnvironmentInfo(EnvironmentInfo& info) const;
    virtual SInt32 GetEnvironmentSkyType() const;
    virtual bool GetEnvironmentControlFlg(UInt32 mask) const;
    virtual void GetEnvironmentLandscapeColor(RGBColor& c1, RGBColor& c2, RGBColor& c3,
                                              RGBColor& c4) const;
    virtual void GetEnvironmentLightPos(vertex& position) const;
    virtual void SetEnvironmentSkyType(SInt32 skyType);
    virtual void SetEnvironmentControlFlg(UInt32 mask, bool on);
    virtual void SetEnvironmentLandscapeColor(RGBColor const& c1, RGBColor const& c2,
                                              RGBColor const& c3, RGBColor const& c4);
    virtual void SetEnvironmentLightPos(vertex const& position);

    // --- Terrain textures (CVantorelDocumentTerrain.cpp) --------------------------------

    virtual void InitTerrainTexture();
    // Writes the default names into slots 0 to 2, leaving the other slots as they were.
    virtual void GetDefaultTerrainTexture(TerrainTextureInfo& info) const;
    virtual void GetTerrainTexture(TerrainTextureInfo& info) const;
    // Takes each ground slot's name whose built-in texture file exists, else that slot's
    // default, and lets the renderer drop its ground textures.
    virtual void SetTerrainTexture(TerrainTextureInfo const& info);

    // --- Preferences --------------------------------------------------------------------

    virtual void SetPreferenceData(PreferenceData const& data);
    virtual void GetPreferenceData(PreferenceData& data) const;
    virtual void SetPreferenceDataFlg(UInt32 flags);
    virtual UInt32 GetPreferenceDataFlg() const;
    virtual bool GetPreferenceDataFlg(UInt32 mask) const;
    virtual void SetPreferenceDataFlg(UInt32 mask, bool on);
    virtual KeyInfo* GetPreferenceDataKeyInfo();

private:
    // Sets the mask's bits of a flag word when on is true, else clears them.
    static void SetFlagBits(UInt32& flags, UInt32 mask, bool on) {
        flags = on ? flags | mask : flags & ~mask;
    }

    // Keeps err as the last error; false.
    bool Fail(OSErr err);
    // SaveFile's work, framed when framing is given: the error of the first step that
    // failed, or noErr.
    OSErr WriteFile(char const* path, const FileFraming* framing) const;
    // The layout's bytes: the header, then each chunk.
    OSErr WriteData(SInt16 refNum) const;
    // Reads the chunks from the reader's position (the end of the header) to the end of
    // the file, reporting each; false when a cut or damaged chunk was met.
    bool LoadChunks(ByteReader& reader, SInt32 total, char const* name, ProgressProc progress);
    // Hands one whole chunk (frame included) to the reader of its tag; false when the
    // chunk is too short for its record.
    bool UnArchiveChunk(FourCharCode tag, std::string_view chunk);
    // The whole chunk of one kind, frame included; empty for a kind with nothing to write.
    void ArchiveChunk(eChunk kind, std::string& chunk) const;

    SInt32 mColumns;
    SInt32 mRows;
    std::string mName;
    std::string mPath;
    EnvironmentInfo mEnvironment;
    TerrainTextureInfo mTerrainTexture;
    PreferenceData mPreference;
    bool mPartiallyLoaded = false;
    OSErr mLastError = noErr;
};
