// Graphics importers: any picture file that Qt's image readers (with the image-format
// plugins) can read, and PICT files of version 1 or 2 (drawn by our own picture code),
// measured and drawn scaled into an offscreen image.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"

// The largest picture decoded, a side: its pixels at 4 bytes each stay within what the
// decoders take into memory (256 MB). PICT pictures, drawn rather than decoded, have no
// such limit.
constexpr SInt32 kMaxImportSide = 8192;
// The largest picture file taken into memory whole (PNG and PICT files); a file's kind is
// told from its first bytes, whatever its size.
constexpr SInt64 kMaxImportFileBytes = SInt64(256) << 20;

// An open importer for one file (opaque).
struct GraphicsImportRecord;
using GraphicsImportComponent = GraphicsImportRecord*;

// Opens an importer for the file: fnfErr for a missing file, cantFindHandler when no
// reader recognises its bytes (QuickTimeErrors.h), fsDataTooBigErr for a PICT file
// beyond kMaxImportFileBytes.
OSErr GetGraphicsImporterForFile(const FSSpec& file, GraphicsImportComponent* importer);
// The picture's rectangle, (0, 0, width, height); empty when the reader cannot tell, and
// empty with fsDataTooBigErr when a side is beyond what a Rect holds.
OSErr GraphicsImportGetSourceRect(GraphicsImportComponent importer, Rect* sourceRect);
OSErr GraphicsImportGetNaturalBounds(GraphicsImportComponent importer, Rect* naturalBounds);
// Where the next draw goes: the image (16 or 32 bits) and the rectangle in it that the
// picture is scaled into.
OSErr GraphicsImportSetGWorld(GraphicsImportComponent importer, GWorldPtr port, GDHandle device);
OSErr GraphicsImportSetBoundsRect(GraphicsImportComponent importer, const Rect* bounds);
// Decodes the picture and draws it: paramErr without an image, fsDataTooBigErr for a
// picture over kMaxImportSide or a PNG file over kMaxImportFileBytes (before anything is
// decoded), the reader's failure as codecErr.
OSErr GraphicsImportDraw(GraphicsImportComponent importer);
OSErr CloseComponent(GraphicsImportComponent importer);
