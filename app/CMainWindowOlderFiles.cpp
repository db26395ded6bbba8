// Older layout files ('Vn01'): the 'MaiW' stream of track records and landscape in the data
// fork, the trains ('TrnC' 1000) and the environment ('MaEv' 1000) in the resource fork.
// The editor reads them; it writes them only for tests that need such files.
#include "app/CMainWindow.h"

#include "app/CLandscapeItemView.h"
#include "app/CMainTrackView.h"
#include "app/EditorGeometry.h"
#include "app/LayoutVersions.h"
#include "model/CLandscapeItem.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CVantorelDocument.h"
#include "model/TrackRecords.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/RecordFields.h"
#include "platform/files/FinderInfo.h"
#include "platform/process/Process.h"
#include "util/CVersionUtil.h"
#include "util/Misc.h"
#include "util/ResourceForkAccess.h"

namespace {

// Converts between the open layout and the older file form. Loading runs from LoadOlderFile to
// UnArchive, which checks the head through ReadOlderGrid, rebuilds the grid and walks the track
// records and the landscape block; trains and environment then come from resources. Damage behind
// the head does not abort a load: what can be read is kept, and a false result tells the caller
// that something was lost. In the other direction SaveFile1 writes the stream that Archive builds,
// then the resources.
constexpr FourCharCode kTrainsResource = FOUR_CHAR_CODE("TrnC");
constexpr FourCharCode kEnvironmentResource = FOUR_CHAR_CODE("MaEv");
constexpr SInt16 kOlderResourceID = 1000;
constexpr OSType kAnyCreator = FOUR_CHAR_CODE("????");
// Files of earlier versions hold an environment of another form.
constexpr UInt16 kFirstVersionWithEnvironment = 0x0056;
constexpr SInt32 kDefaultProgressMaximum = 100;
constexpr SInt16 kStringList = 1000;
constexpr SInt32 kLoadingString = 43;

// The head of a 'MaiW' stream.
struct StreamHead {
    static constexpr std::size_t kSize = 32;
    FourCharCode tag = CVantorelDocument::kOlderSignature;
    // Counts the whole stream, head included, so a layout with neither track nor landscape has 32
    // here.
    UInt32 length = kSize;
    SInt32 columns = 0;
    SInt32 rows = 0;
    // Measured from the start of the stream. 0 can mean "no landscape" because the head occupies
    // that position.
    UInt32 landscapeOffset = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(tag);
        io(length);
        io(columns);
        io(rows);
        io(landscapeOffset);
        // Five fields of 4 bytes make 20; these 12 bytes fill the head up to its 32, which the
        // assertion below checks.
        io.Reserved(12);
    }
};
static_assert(RecordSize<StreamHead>() == StreamHead::kSize);

// The part of a track record the stream's reader looks at: its tag, length and cell.
using trackrecords::CellHead;

} // namespace

// Needs no more than the head, so the check before a load can pass just the first 32 bytes.
// Columns and rows are already set when the size test fails: only the result says whether they can
// be used.
bool CMainWindow::ReadOlderGrid(const std::string& data, SInt32& columns, SInt32& rows) {
    ByteReader reader(data);
    StreamHead head;
    if (!ReadRecord(reader, head) || head.tag != CVantorelDocument::kOlderSignature) return false;
    columns = head.columns;
    rows = head.rows;
    return editor::IsGridSize(columns) && editor::IsGridSize(rows);
}

// Returns false when a part is cut short, misplaced or refused by its item. A bad head returns
// before the views are touched.
bool CMainWindow::UnArchive(const std::string& data, UInt16 version) {
    SInt32 maximum = GetProgressWindowMaxValue();
    // The maximum is 0 without a progress window, and every step computed from it would then be 0
    // too.
    if (maximum == 0) maximum = kDefaultProgressMaximum;
    ByteReader reader(data);
    StreamHead head;
    SInt32 columns = 0;
    SInt32 rows = 0;
    // ReadOlderGrid uses a reader of its own, so the head is read again here for its length and
    // landscape offset.
    if (!ReadOlderGrid(data, columns, rows) || !ReadRecord(reader, head)) return false;
    InitTrackView(columns, rows);
    // Nothing is read past the data present, whatever the head says.
    const std::size_t total = std::min<std::size_t>(head.length, data.size());
    const bool hasLandscape = head.landscapeOffset != 0;
    // With 500 bytes present, a length of 500 and a landscape offset of 300, the track runs from
    // 32 to 300 and the landscape has the remaining 200. Without a landscape the track may run to
    // the end of the data.
    const std::size_t trackEnd =
        hasLandscape ? std::min<std::size_t>(head.landscapeOffset, total) : data.size();
    // A stream shorter than its head says, or a landscape past its end, lost a part.
    bool complete = head.length <= data.size() && (!hasLandscape || head.landscapeOffset < total);
    if (version >= layoutversion::kOlderTrackReadable) {
        std::size_t position = StreamHead::kSize;
        while (position < trackEnd) {
            // Inside the loop trackEnd is above 32, so the division never meets a zero. At
            // position 250 of 500 with a maximum of 100 the bar gets 50.
            UpdateProgressWindow(SInt32(float(maximum) * (float(position) / float(trackEnd))), maximum, nullptr);
            reader.Seek(position);
            CellHead record;
            // A remainder too short for a record head, or another tag, ends the walk without
            // counting as a loss.
            if (!ReadRecord(reader, record) || record.tag != trackrecords::kCellTag) break;
            // A record that is too short or runs past the track ends the walk there.
            if (record.length < CellHead::kSize || record.length > trackEnd - position) {
                complete = false;
                break;
            }
            const TrackCell cell{record.column, record.row};
            // A cell off the levels or off the grid the stream declares stands in no view,
            // where nothing could show, delete or cut it: left out.
            if (CTrackItem::IsLevel(record.level) && cell.IsWithin(columns, rows)) {
                if (CMainTrackView* view = CMainTrackView::GetCMainTrackView(record.level)) {
                    // A cell that already has an item, as when two records name the same cell, is
                    // filled again instead of getting a second item.
                    CTrackItem* item = CTrackItem::FindTrackCell(record.level, cell);
                    if (item == nullptr) item = view->createCTrackItem(cell.column, cell.row);
                    if (item != nullptr && !item->UnArchive(data.data() + position, SInt32(record.length)))
                        complete = false;
                }
            } else {
                complete = false;
            }
            // The length check above guarantees a step of at least one record head, so the loop
            // ends even on damaged data. Records left out are stepped over in the same way.
            position += record.length;
        }
    }
    if (hasLandscape && head.landscapeOffset < total) {
        if (auto* landscape = dynamic_cast<CLandscapeItemView*>(FindPaneByID(kLandscapeViewPane))) {
            landscape->ChangeSize(columns, rows);
            ByteReader block(data);
            block.Seek(head.landscapeOffset);
            // The tag is read only to reach the length behind it and is not compared here.
            // UnArchiveAll gets the block from its tag onwards.
            FourCharCode tag = 0;
            UInt32 length = 0;
            block.ReadU32(tag);
            block.ReadU32(length);
            // The offset is known to be below total, so the subtraction cannot wrap. With total
            // 500 and offset 300, a block length of up to 200 is accepted.
            if (block.Ok() && length <= total - head.landscapeOffset) {
                if (!CLandscapeItem::UnArchiveAll(data.data() + head.landscapeOffset, SInt32(length), 0, 0))
                    complete = false;
            } else {
                complete = false;
            }
        }
    }
    return complete;
}

// A failure in one part does not keep the next from being tried; the result gathers them all.
bool CMainWindow::LoadOlderFile(const FSSpec& spec, UInt16 version) {
    std::string message = Misc::LoadResorceCString(kStringList, kLoadingString);
    const std::string::size_type name = message.find("%s");
    // A text without the placeholder is shown as it stands.
    if (name != std::string::npos) message.replace(name, 2, spec.name);
    UpdateProgressWindow(0, kDefaultProgressMaximum, message.c_str());
    bool complete = true;
    Handle data = nullptr;
    SInt32 length = 0;
    if (Misc::readHandleFSSpec(spec, &data, &length, 0, -1) == noErr && data != nullptr && length > 0) {
        complete = UnArchive(std::string(*data, size_t(length)), version);
    } else {
        complete = false;
    }
    // The handle belongs to this method and is released whether or not the read succeeded;
    // UnArchive worked on a copy.
    if (data != nullptr) DisposeHandle(data);
    const SInt32 maximum = GetProgressWindowMaxValue();
    UpdateProgressWindow(maximum, maximum, nullptr);
    if (CTrainControler::GetCTrainControler() != nullptr) {
        std::string trains;
        // A missing or empty resource counts as a layout without trains. Only data that cannot be
        // unpacked makes the load partial.
        if (LoadResorceBuffer(spec, kTrainsResource, kOlderResourceID, trains) == noErr && !trains.empty() &&
            !CTrainControler::UnArchiveAll(trains.data(), SInt32(trains.size()), nullptr)) {
            complete = false;
        }
    }
    if (mDocument != nullptr) {
        std::string environment;
        if (LoadResorceBuffer(spec, kEnvironmentResource, kOlderResourceID, environment) == noErr &&
            environment.size() == CVantorelDocument::EnvironmentInfo::kSize) {
            CVantorelDocument::EnvironmentInfo info;
            ByteReader reader(environment);
            if (ReadRecord(reader, info)) mDocument->SetEnvironmentInfo(&info);
        }
        // Placed after the resource is read, so that for these versions it has the last word even
        // over a record of the right size.
        if (version < kFirstVersionWithEnvironment) initEnvironmentInfo();
    }
    CTrackControlItem::ReCalcControlIndexNumber();
    return complete;
}

// The track and landscape are built before the head is written, because the head holds their
// sizes.
void CMainWindow::Archive(std::string& out) {
    SInt32 columns = 0;
    SInt32 rows = 0;
    if (CMainTrackView* view = CMainTrackView::GetCMainTrackView(0)) {
        columns = view->GetColumns();
        rows = view->GetRows();
    }
    std::string track;
    std::string record;
    for (SInt32 level = 0; level < editor::kLevelCount; ++level) {
        if (CMainTrackView::GetCMainTrackView(level) == nullptr) continue;
        // Both loops include their upper bound: a grid of 3 columns and 2 rows is probed at 4
        // times 3, or 12, cells on each level. Cells without an item or with an empty one write no
        // record.
        for (SInt32 row = 0; row <= rows; ++row) {
            for (SInt32 column = 0; column <= columns; ++column) {
                const CTrackItem* item = CTrackItem::FindTrackCell(level, TrackCell{SInt16(column), SInt16(row)});
                if (item == nullptr || item->IsEmpty()) continue;
                item->Archive(record);
                track += record;
            }
        }
    }
    std::string landscape;
    if (FindPaneByID(kLandscapeViewPane) != nullptr) CLandscapeItem::ArchiveAll(landscape);
    StreamHead head;
    head.columns = columns;
    head.rows = rows;
    // With 200 bytes of track and 100 of landscape, the length is 332 and the landscape offset
    // 232.
    head.length = UInt32(StreamHead::kSize + track.size() + landscape.size());
    head.landscapeOffset = landscape.empty() ? 0 : UInt32(StreamHead::kSize + track.size());
    out.clear();
    {
        ByteWriter writer(out);
        WriteRecord(writer, head);
    }
    out += track;
    out += landscape;
}

OSErr CMainWindow::SaveFile1(FSSpec& spec) {
    std::string stream;
    Archive(stream);
    OSErr result = Misc::writePtrFSSpec(spec, stream.data(), SInt32(stream.size()));
    if (CTrainControler::GetCTrainControler() != nullptr) {
        std::string trains;
        CTrainControler::ArchiveAll(trains);
        result = SaveResorceBuffer(spec, kTrainsResource, kAnyCreator, kOlderFileType, kOlderResourceID, trains.data(),
                                   SInt32(trains.size()), nullptr);
    }
    if (mDocument != nullptr) {
        CVantorelDocument::EnvironmentInfo info;
        mDocument->GetEnvironmentInfo(info);
        std::string environment;
        ByteWriter writer(environment);
        WriteRecord(writer, info);
        result = SaveResorceBuffer(spec, kEnvironmentResource, kAnyCreator, kOlderFileType, kOlderResourceID,
                                   environment.data(), SInt32(environment.size()), nullptr);
    }
    if (result == noErr) {
        FInfo finder;
        // The present info is read first so that only type and creator change and the other Finder
        // fields are kept.
        FSpGetFInfo(spec, &finder);
        finder.fdType = kOlderFileType;
        finder.fdCreator = kApplicationSignature;
        FSpSetFInfo(spec, &finder);
    }
    // The stamp is the current version although the form is the older one, so a later load treats
    // the file as needing the current version's handling.
    SaveDocumentVersion(spec, layoutversion::kCurrent);
    SetModified(false);
    CleanupEmptyTrack();
    return result;
}
