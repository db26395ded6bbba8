// CLandscapeItem: the covered cells and the mesh size, the depth list from a 'PImg' height
// image, the height grid of one cell and the vertex mesh that the renderer draws.
#include "model/CLandscapeItem.h"

#include "model/CLandscapeItemPaneHook.h"
#include "model/LandscapeRecords.h"
#include "items3d/CImageUtil.h"

#include <algorithm>
#include <limits>

using namespace landscaperecords;

namespace {

// Turns a grey-scale height image into a grid of depths from 0.0 to 1.0 and serves that grid cell
// by cell and as vertices. The inset frame fixes the covered cells, and those cells with
// mMeshSteps fix the grid size, so sample counts, cell windows and vertices must keep to the same
// arithmetic. planeImage2DepthList fills a list its caller passes, while the window, range and
// vertex methods read mDepthList. Samples missing from the list count as 0.0, so a list smaller
// than the mesh still gives defined results.
constexpr SInt32 kCell = TrackCell::kCellPixels;
constexpr double kGreyLevels = 255.0;

// The sample of the list at (row, column); 0.0 outside it.
double SampleAt(const CLandscapeItem::DepthList& list, SInt64 row, SInt64 column) {
    if (row < 0 || static_cast<std::size_t>(row) >= list.size()) return 0.0;
    const std::vector<double>& line = list[static_cast<std::size_t>(row)];
    if (column < 0 || static_cast<std::size_t>(column) >= line.size()) return 0.0;
    return line[static_cast<std::size_t>(column)];
}

} // namespace

// The stored length must equal the given one exactly, so a cut block and one with extra bytes are
// both refused. Use head only after true.
bool landscaperecords::ReadImageHead(char const* data, std::size_t length, ImageHead& head) {
    if (data == nullptr) return false;
    ByteReader reader(data, length);
    if (!ReadRecord(reader, head) || head.tag != kImageTag || head.length != length) return false;
    // The pixels must lie within the block: counted in 64 bits, as the three factors of a
    // damaged head may overflow 32.
    const UInt64 pixels = UInt64(head.width) * head.height * head.bytesPerPixel;
    return head.width <= length && head.height <= length && head.bytesPerPixel <= length &&
           ImageHead::kSize + pixels <= length;
}

// The inset of one pixel keeps an edge lying on a cell border from claiming the cell beyond. With
// 40-pixel cells, a frame from 39 to 120 covers (39 + 1) / 40 = 1 to (120 - 1) / 40 = 2.
void CLandscapeItem::calcTrackCount(TrackCell& first, TrackCell& last) const {
    first.column = static_cast<SInt16>((mFrame.left + 1) / kCell);
    first.row = static_cast<SInt16>((mFrame.top + 1) / kCell);
    last.column = static_cast<SInt16>((mFrame.right - 1) / kCell);
    last.row = static_cast<SInt16>((mFrame.bottom - 1) / kCell);
}

void CLandscapeItem::calcMeshCount(SInt32& columns, SInt32& rows) const {
    TrackCell first, last;
    calcTrackCount(first, last);
    // Neighbouring cells share their edge samples, so the whole span needs one closing sample: two
    // cells of 4 steps give 2 * 4 + 1 = 9. A reversed frame can fall below zero and gives 0.
    columns = std::max<SInt32>((last.column - first.column + 1) * mMeshSteps + 1, 0);
    rows = std::max<SInt32>((last.row - first.row + 1) * mMeshSteps + 1, 0);
}

void CLandscapeItem::planeImage2DepthList(char const* image, SInt32 length, DepthList& list) const {
    list.clear();
    ImageHead head;
    if (length < 0 || !ReadImageHead(image, static_cast<std::size_t>(length), head)) return;
    SInt32 columns = 0, rows = 0;
    calcMeshCount(columns, rows);
    // A small image gives a list smaller than the mesh, never more samples than pixels in either
    // direction.
    columns = std::min<SInt64>(columns, head.width);
    rows = std::min<SInt64>(rows, head.height);
    const auto* pixels = reinterpret_cast<const unsigned char*>(image) + ImageHead::kSize;
    list.resize(static_cast<std::size_t>(rows), std::vector<double>(static_cast<std::size_t>(columns), 0.0));
    // Other pixel sizes leave a flat list of full size, not an empty one.
    if (head.bytesPerPixel != 1) return;
    // The outermost samples stay 0.0, so the relief ends at ground level. Inside, each sample
    // takes one pixel without blending: with 9 rows over 128 pixels, row 1 reads 128 / 9 = 14 and
    // row 7 reads 896 / 9 = 99.
    for (SInt32 i = 1; i < rows - 1; ++i) {
        const UInt64 y = UInt64(i) * head.height / UInt64(rows);
        std::vector<double>& line = list[static_cast<std::size_t>(i)];
        for (SInt32 j = 1; j < columns - 1; ++j) {
            const UInt64 x = UInt64(j) * head.width / UInt64(columns);
            line[static_cast<std::size_t>(j)] = pixels[y * head.width + x] / kGreyLevels;
        }
    }
}

bool CLandscapeItem::TrackDepthWindow(TrackCell const& cell, bool border, DepthWindow& window) const {
    if (mDepthList.empty() || mMeshSteps <= 0) return false;
    TrackCell first, last;
    calcTrackCount(first, last);
    if (cell.column < first.column || cell.column > last.column || cell.row < first.row ||
        cell.row > last.row)
        return false;
    const SInt64 steps = mMeshSteps;
    const SInt64 extra = border ? 1 : 0;
    // With 4 steps, the third covered row starts at sample 8 and spans 8 to 12, the last being the
    // next cell's first. A border widens this to 7 to 13. At the outer cells it can reach -1 or
    // past the list, so readers must check bounds.
    window.row = (cell.row - first.row) * steps - extra;
    window.column = (cell.column - first.column) * steps - extra;
    window.count = steps + 1 + 2 * extra;
    return true;
}

const std::vector<double>* CLandscapeItem::DepthRow(SInt64 row) const {
    return row >= 0 && static_cast<std::size_t>(row) < mDepthList.size() ? &mDepthList[static_cast<std::size_t>(row)]
                                                                           : nullptr;
}

void CLandscapeItem::calcTrackDepthList(const CTrackItem* item, DepthList& grid, bool border) const {
    grid.clear();
    DepthWindow window;
    if (item == nullptr || !TrackDepthWindow(item->GetTrackCell(), border, window)) return;
    const auto count = static_cast<std::size_t>(window.count);
    grid.assign(count, std::vector<double>(count));
    for (std::size_t i = 0; i < count; ++i) {
        // Each row of the list is found once; samples outside it are 0.0.
        const std::vector<double>* line = DepthRow(window.row + SInt64(i));
        for (std::size_t j = 0; j < count; ++j) {
            const SInt64 column = window.column + SInt64(j);
            const bool inside = line != nullptr && column >= 0 && static_cast<std::size_t>(column) < line->size();
            grid[i][j] = inside ? (*line)[static_cast<std::size_t>(column)] : 0.0;
        }
    }
}

bool CLandscapeItem::calcTrackDepthRange(const CTrackItem* item, double& lowest, double& highest) const {
    return item != nullptr && DepthRangeAt(item->GetTrackCell(), lowest, highest);
}

bool CLandscapeItem::DepthRangeAt(TrackCell const& cell, double& lowest, double& highest) const {
    DepthWindow window;
    // On false both results stay untouched.
    if (!TrackDepthWindow(cell, false, window)) return false;
    // Row by row over the samples that lie in the list, each row a plain loop of minima
    // and maxima; the samples outside the list count once as 0.0. Depths are never NaN,
    // so the order of the comparisons does not change the result.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    bool outside = false;
    const SInt64 end = window.column + window.count;
    for (SInt64 i = 0; i < window.count; ++i) {
        const std::vector<double>* line = DepthRow(window.row + i);
        if (line == nullptr) {
            outside = true;
            continue;
        }
        const SInt64 from = std::max<SInt64>(window.column, 0);
        const SInt64 to = std::min<SInt64>(end, SInt64(line->size()));
        outside = outside || from != window.column || to != end;
        const double* samples = line->data();
        for (SInt64 j = from; j < to; ++j) {
            low = std::min(low, samples[j]);
            high = std::max(high, samples[j]);
        }
    }
    // A window 8 to 12 over a line of 11 samples reads 8 to 10, and the missing two bring in 0.0.
    // If no sample was read at all, outside is set, so the starting infinities never reach the
    // caller.
    if (outside) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    lowest = low;
    highest = high;
    return true;
}

void CLandscapeItem::calcMeshVertex(std::vector<std::vector<vertex>>& mesh, double width,
                                    double depth, double height) {
    mesh.clear();
    // The frame inset by one pixel spans the mesh.
    const SInt32 left = mFrame.left + 1, top = mFrame.top + 1;
    const SInt32 spanX = (mFrame.right - 1) - left, spanZ = (mFrame.bottom - 1) - top;
    if (mDepthList.empty() || spanX <= 0 || spanZ <= 0 || mMeshSteps <= 0) return;
    SInt32 columns = 0, rows = 0;
    calcMeshCount(columns, rows);
    // A list of another size than the mesh is rebuilt from the pane's picture and kept in
    // mDepthList. Without a picture the old list stays, and SampleAt gives 0.0 beyond its ends.
    if (mPane != nullptr && (mDepthList.size() != std::size_t(rows) ||
                             mDepthList.front().size() != std::size_t(columns))) {
        if (GWorldPtr picture = CLandscapeItemPaneHook::Get().GetPanePicture(mPane))
            CImageUtil::convertImage2DepthList(picture, columns, rows, mDepthList);
    }
    TrackCell first, last;
    calcTrackCount(first, last);
    const SInt32 steps = mMeshSteps;
    const SInt32 cellColumns = last.column - first.column + 1;
    const SInt32 cellRows = last.row - first.row + 1;
    const SInt32 stride = kCell / steps;
    mesh.resize(static_cast<std::size_t>(cellRows * steps));
    for (SInt32 cr = 0; cr < cellRows; ++cr) {
        const SInt32 cellTop = (first.row + cr) * kCell;
        for (SInt32 i = 0; i < steps; ++i) {
            const SInt32 sampleRow = cr * steps + i;
            // The mesh has no closing sample row or column, so its last ones are forced to height
            // 0.0 to bring the edge down to the ground.
            const bool lastRow = cr == cellRows - 1 && i == steps - 1;
            // Multiplying by depth first keeps the division in floating point. Rows start at the
            // cell border, not the frame, so z can be negative when the first cell begins before
            // the inset frame.
            const double z = depth * (cellTop + i * stride - top) / spanZ;
            std::vector<vertex>& line = mesh[static_cast<std::size_t>(sampleRow)];
            line.resize(static_cast<std::size_t>(cellColumns * steps));
            vertex* out = line.data();
            for (SInt32 cc = 0; cc < cellColumns; ++cc) {
                const SInt32 cellLeft = (first.column + cc) * kCell;
                for (SInt32 j = 0; j < steps; ++j) {
                    const bool lastColumn = cc == cellColumns - 1 && j == steps - 1;
                    const double v = lastRow || lastColumn
                                         ? 0.0
                                         : SampleAt(mDepthList, sampleRow, cc * steps + j);
                    *out++ = vertex{width * (cellLeft + j * stride - left) / spanX, height * v, z};
                }
            }
        }
    }
}
