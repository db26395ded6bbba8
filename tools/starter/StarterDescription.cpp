// Reading the starter library's descriptions: one item per "item ... end" block, each
// line a keyword and its numbers. Parts become child nodes that are translated, never
// rotated: round bodies lying along x or z are face sets.
#include "tools/starter/StarterItem.h"

#include "items3d/CIndexedFaceSet.h"
#include "items3d/CPrimitive.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <numbers>
#include <sstream>

namespace starter {
namespace {

// Turns description text into items, line by line. ReadDescriptions cuts comments, takes the
// keyword and passes the rest to Reader::Line, which fills the open item and its 3D object.
// Between lines the Reader keeps that item and the current colour, which the parts, footprints and
// strokes after it take. A solid body yields both a child node and a footprint, while strokes and
// arcs go only to the item's stroke list. The first line that is refused ends the reading.
constexpr int kMaxSlices = 64;

// A closed tube along x or z: two rings of points, then the centres of both ends; side
// quads and end-cap triangles.
void AddTube(C3DObject* node, char axis, double radius, double length, int slices) {
    auto* faces = new CIndexedFaceSet(node);
    auto point = [&](double along, double a, double b) {
        // Along z the three values shift round cyclically to (a, b, along). That is a rotation and
        // not a mirroring, so the same index order faces outwards for both axes.
        const double values[3] = {axis == 'x' ? along : a, axis == 'x' ? a : b,
                                  axis == 'x' ? b : along};
        for (double v : values)
            faces->AddCoordinatePoint(v);
    };
    const double half = length / 2;
    // The ring at -half gets points 0 to slices - 1, the ring at +half the next slices points;
    // point i of one ring lies opposite point slices + i of the other.
    for (double along : {-half, half})
        for (int i = 0; i < slices; ++i) {
            const double angle = 2 * std::numbers::pi * i / slices;
            point(along, radius * std::cos(angle), radius * std::sin(angle));
        }
    point(-half, 0, 0);
    point(half, 0, 0);
    // With 8 slices the rings use points 0 to 15, so the centres are 16 and 17.
    const SInt32 centre0 = 2 * slices, centre1 = centre0 + 1;
    for (SInt32 i = 0; i < slices; ++i) {
        // The last slice wraps to point 0 and closes the tube.
        const SInt32 j = (i + 1) % slices;
        // Each -1 ends a face. Corners run counter-clockwise seen from outside, which is why the
        // two end caps below take i and j in opposite orders.
        for (SInt32 index : {i, j, slices + j, slices + i, -1})
            faces->AddCoordIndex(index);
        for (SInt32 index : {centre0, j, i, -1})
            faces->AddCoordIndex(index);
        for (SInt32 index : {centre1, slices + i, slices + j, -1})
            faces->AddCoordIndex(index);
    }
    node->SetCIndexedFaceSet(faces);
}

// The pointer leads into the vector, whose elements may move when it grows. Only an "item" line
// adds an element, and it takes the pointer again at once; keep it so when adding keywords.
struct Reader {
    std::vector<Item>& items;
    Item* item = nullptr;
    Color color;

    // Adds a child node directly under the item's root and copies the current colour into it, so a
    // later "color" line leaves earlier parts as they are.
    C3DObject* Part(double x, double y, double z) {
        C3DObject* node = item->object->GetC3DObject()->CreateChilde();
        node->SetTranslation({x, y, z});
        node->SetDiffuseColor(0, color.r);
        node->SetDiffuseColor(1, color.g);
        node->SetDiffuseColor(2, color.b);
        return node;
    }
    // The body's rectangle seen from above, as smallest x and z, then largest x and z, with the
    // height of its top. A box at x = 2 of width 4 covers x from 0 to 4.
    void Footprint(double x, double z, double halfX, double halfZ, double top) {
        item->footprints.push_back({x - halfX, z - halfZ, x + halfX, z + halfZ, top, color});
    }
    // Starts from the type's defaults, so whatever a description does not give keeps a usable
    // value.
    static PrimitiveParam Param(CPrimitive::ePrimitiveType type) {
        PrimitiveParam param;
        CPrimitive::GetDefaultPrimitiveParam(type, param);
        return param;
    }

    // Handles one line; false means an unknown keyword, a line outside a block or values it cannot
    // take. Values are stored before the final stream check, so after false the item may be half
    // filled.
    bool Line(const std::string& keyword, std::istringstream& in) {
        if (keyword == "item") {
            items.push_back({});
            item = &items.back();
            SInt32 kind = 0;
            in >> item->path >> kind;
            item->object = new C3DItemObject();
            item->object->SetItemObjectType(static_cast<UInt32>(kind));
            // Each item starts with the default colour, not the last one of the item before.
            color = Color{};
            return bool(in);
        }
        if (item == nullptr) return false;
        C3DItemObject& object = *item->object;
        double x = 0, y = 0, z = 0;
        if (keyword == "end") {
            item = nullptr;
        } else if (keyword == "scale") {
            double s = 1;
            in >> s;
            object.SetScale(s);
        } else if (keyword == "flags") {
            // These three are read as hexadecimal: "flags 10 0 1" sets the item info to 16.
            UInt32 info = 0, rail = 0, control = 0;
            in >> std::hex >> info >> rail >> control >> std::dec;
            object.SetItemInfoFlg(info);
            object.SetRailInfoFlg(rail);
            object.SetControlInfoFlg(control);
        } else if (keyword == "camera" || keyword == "chase" || keyword == "smoke") {
            in >> x >> y >> z;
            if (keyword == "camera") object.SetCameraEye({x, y, z});
            if (keyword == "chase") object.SetCameraChaseEye({x, y, z});
            if (keyword == "smoke") object.SetSmoke({x, y, z});
        } else if (keyword == "speedometer") {
            SInt32 type = 0;
            in >> type >> x >> y >> z;
            object.SetSpeedometerType(type);
            object.SetSpeedometer({x, y, z});
        } else if (keyword == "light") {
            SInt32 index = 0;
            std::string pair;
            in >> index >> x >> y >> z >> pair;
            object.SetLightFlg(object.GetLightFlg() | (1u << index));
            object.SetLight(index, {x, y, z});
            // Only the word "double" turns this on; any other word, or none, leaves it off.
            object.SetLightDouble(index, pair == "double");
            return index == 0 || index == 1;
        } else if (keyword == "wheels") {
            C3DItemObject::WheelObjectInfo wheels;
            in >> wheels.wheelType >> wheels.wheelCount >> wheels.wheelScale >>
                wheels.wheelLocationX >> wheels.wheelRod;
            object.SetWheelObjectInfo(wheels);
        } else if (keyword == "color") {
            in >> color.r >> color.g >> color.b;
        } else if (keyword == "box") {
            double sx = 0, sy = 0, sz = 0;
            in >> x >> y >> z >> sx >> sy >> sz;
            PrimitiveParam param = Param(CPrimitive::kBox);
            param.SetBoxSize(sx, sy, sz);
            Part(x, y, z)->AddCPrimitive(param);
            // The position is the box's centre, so its top lies half the height above y.
            Footprint(x, z, sx / 2, sz / 2, y + sy / 2);
        } else if (keyword == "sphere" || keyword == "cylinder") {
            double r = 0, h = 0;
            in >> x >> y >> z >> r;
            if (keyword == "cylinder") in >> h;
            PrimitiveParam param =
                Param(keyword == "sphere" ? CPrimitive::kSphere : CPrimitive::kCylinder);
            // Passing the parameter's own slice count back keeps the default roundness while
            // radius and height change.
            param.SetRound(r, param.Slices(), h);
            Part(x, y, z)->AddCPrimitive(param);
            // A sphere reaches its radius above the centre, a cylinder half its height: y = 1 and
            // h = 2 give a top of 2.
            Footprint(x, z, r, r, y + (keyword == "sphere" ? r : h / 2));
        } else if (keyword == "tube") {
            char axis = 'x';
            double r = 0, length = 0;
            int slices = 0;
            in >> axis >> x >> y >> z >> r >> length >> slices;
            // Checked before AddTube creates anything: fewer than three slices enclose no body,
            // and a missing count reads as 0 and is refused too.
            if ((axis != 'x' && axis != 'z') || slices < 3 || slices > kMaxSlices) return false;
            AddTube(Part(x, y, z), axis, r, length, slices);
            // Half the length counts along the tube's axis and the radius across it: along x,
            // length 4 and radius 0.5 give half sizes of 2 and 0.5.
            Footprint(x, z, axis == 'x' ? length / 2 : r, axis == 'z' ? length / 2 : r, y + r);
        } else if (keyword == "stroke") {
            Stroke stroke;
            in >> stroke.x1 >> stroke.y1 >> stroke.x2 >> stroke.y2 >> stroke.width;
            stroke.color = color;
            item->strokes.push_back(stroke);
        } else if (keyword == "arc") {
            // An arc of strokes: centre, radius, from and to angle in degrees, width.
            double cx = 0, cy = 0, r = 0, from = 0, to = 0, width = 0;
            in >> cx >> cy >> r >> from >> to >> width;
            constexpr int kSteps = 12;
            for (int i = 0; i < kSteps; ++i) {
                // From 0 to 90 degrees each stroke spans 7.5, and each starts where the one before
                // ended. A "to" below "from" runs the arc the other way.
                const double a0 = (from + (to - from) * i / kSteps) * std::numbers::pi / 180;
                const double a1 = (from + (to - from) * (i + 1) / kSteps) * std::numbers::pi / 180;
                item->strokes.push_back({cx + r * std::cos(a0), cy + r * std::sin(a0),
                                         cx + r * std::cos(a1), cy + r * std::sin(a1), width,
                                         color});
            }
        } else {
            return false;
        }
        // Catches a missing or malformed number; further text after the last value is ignored.
        return !in.fail();
    }
};

} // namespace

bool ReadDescriptions(const std::string& file, std::vector<Item>& items) {
    std::ifstream stream(file);
    if (!stream) {
        std::cerr << file << ": cannot be read\n";
        return false;
    }
    // Each file starts with no open item, so a block cannot continue from one file into the next,
    // while the items are added to those already in the vector.
    Reader reader{items, nullptr, Color{}};
    std::string line;
    for (int number = 1; std::getline(stream, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string keyword;
        // Blank and comment-only lines are passed over but still counted, so the reported number
        // matches the file.
        if (!(in >> keyword)) continue;
        // Items read before the failing line stay in the vector; only the result tells the caller
        // to stop.
        if (!reader.Line(keyword, in)) {
            std::cerr << file << ":" << number << ": cannot read \"" << line << "\"\n";
            return false;
        }
    }
    return true;
}

} // namespace starter
