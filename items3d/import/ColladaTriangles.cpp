// COLLADA triangle sets: the inputs and the index list expanded into one flat position,
// normal and texture-coordinate list per set, so that each set draws with one call. Polygon
// lists, polygons, triangle strips and fans become triangle sets on the way.
#include "items3d/import/Collada.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::size_t kCornersPerTriangle = 3;
constexpr std::size_t kVectorValues = 3;
constexpr std::size_t kTexCoordValues = 2;
constexpr std::size_t kBytesPerValue = sizeof(float);

enum class Semantic { Position, Normal, TexCoord, Other };

// One resolved input: where its index sits in each corner's group and what it reads.
struct Input {
    Semantic semantic;
    std::uint64_t offset;
    Collada::ColladaItem* source;
};

Semantic SemanticOf(const std::string& name) {
    if (name == "VERTEX" || name == "POSITION")
        return Semantic::Position;
    if (name == "NORMAL")
        return Semantic::Normal;
    if (name == "TEXCOORD")
        return Semantic::TexCoord;
    return Semantic::Other;
}

std::uint64_t Offset(const XmlFile::Item* input) {
    const long offset = std::atol(input->getAttribute("offset").c_str());
    return offset > 0 ? static_cast<std::uint64_t>(offset) : 0;
}

// The inputs of a triangle set; an input naming a <vertices> element stands for all of
// that element's inputs, at its own offset.
std::vector<Input> ResolveInputs(Collada& reader, XmlFile::Item* triangles) {
    std::vector<Input> inputs;
    for (XmlFile::Item* child : triangles->childItemList()) {
        if (child->tag() != "input")
            continue;
        const std::uint64_t offset = Offset(child);
        Collada::ColladaItem* found = reader.findIdItem(child->getAttribute("source"));
        if (found == nullptr)
            continue;
        if (found->tag() == "source") {
            inputs.push_back({SemanticOf(child->getAttribute("semantic")), offset, found});
            continue;
        }
        for (XmlFile::Item* shared : found->childItemList()) {
            if (shared->tag() != "input")
                continue;
            Collada::ColladaItem* source = reader.findIdItem(shared->getAttribute("source"));
            if (source != nullptr && source->tag() == "source")
                inputs.push_back({SemanticOf(shared->getAttribute("semantic")), offset, source});
        }
    }
    return inputs;
}

// Copies `take` values per corner from the source; false when an index leaves the source.
bool Expand(const std::vector<UInt32>& indices, std::uint64_t step, const Input& input,
            std::uint64_t stride, std::size_t take, const std::vector<float>& values,
            std::vector<float>& out) {
    const std::uint64_t corners = indices.size() / step;
    out.resize(corners * take);
    float* to = out.data();
    for (std::uint64_t corner = 0; corner < corners; ++corner) {
        const std::uint64_t index = indices[corner * step + input.offset];
        const std::uint64_t first = index * stride;
        if (index == Collada::PItem::kBadIndex || first + take > values.size())
            return false;
        std::copy_n(values.data() + first, take, to);
        to += take;
    }
    return true;
}

// The index lists of a primitive element: its <p> lists in order and its <vcount>.
struct IndexLists {
    std::vector<const std::vector<UInt32>*> p;
    const std::vector<UInt32>* vcount = nullptr;
    std::uint64_t total = 0;
};

IndexLists ListsOf(XmlFile::Item* element) {
    IndexLists lists;
    for (XmlFile::Item* child : element->childItemList()) {
        auto* numbers = dynamic_cast<Collada::PItem*>(child);
        if (numbers == nullptr || numbers->array() == nullptr)
            continue;
        if (child->tag() == "vcount") {
            lists.vcount = numbers->array();
        } else if (child->tag() == "p") {
            lists.p.push_back(numbers->array());
            lists.total += numbers->array()->size();
        }
    }
    return lists;
}

// Appends the triangle (a, b, c) of corners of `from`, each a group of step indices.
void AppendTriangle(const UInt32* from, std::uint64_t step, std::uint64_t a, std::uint64_t b,
                    std::uint64_t c, std::vector<UInt32>& out) {
    for (const std::uint64_t corner : {a, b, c})
        out.insert(out.end(), from + corner * step, from + (corner + 1) * step);
}

// A polygon (or fan) of n corners as the triangles (0, i, i + 1); fewer than three add none.
void AppendFan(const UInt32* from, std::uint64_t step, std::uint64_t n, std::vector<UInt32>& out) {
    for (std::uint64_t i = 1; i + 1 < n; ++i)
        AppendTriangle(from, step, 0, i, i + 1, out);
}

// A strip of n corners; every second triangle is turned back to keep the strip's winding.
void AppendStrip(const UInt32* from, std::uint64_t step, std::uint64_t n, std::vector<UInt32>& out) {
    for (std::uint64_t i = 0; i + 2 < n; ++i) {
        if (i % 2 == 0)
            AppendTriangle(from, step, i, i + 1, i + 2, out);
        else
            AppendTriangle(from, step, i + 1, i, i + 2, out);
    }
}

// The corner groups of the element's triangles, three groups a triangle; false when its
// index lists do not fit its kind and count.
bool TriangleCorners(const std::string& kind, long count, const IndexLists& lists,
                     std::uint64_t step, std::vector<UInt32>& out) {
    out.clear();
    if (lists.p.empty())
        return false;
    if (kind == "triangles") {
        // The last list counts, as a reader of one list per set reads it.
        const std::vector<UInt32>& p = *lists.p.back();
        const std::uint64_t group = step * kCornersPerTriangle;
        if (count <= 0 || p.size() % group != 0 || p.size() / group != static_cast<std::uint64_t>(count))
            return false;
        out = p;
        return true;
    }
    if (kind == "polylist") {
        const std::vector<UInt32>& p = *lists.p.back();
        if (lists.vcount == nullptr)
            return false;
        std::uint64_t used = 0;
        for (const UInt32 n : *lists.vcount) {
            if (n == Collada::PItem::kBadIndex || n > p.size() / step - used)
                return false;
            AppendFan(p.data() + used * step, step, n, out);
            used += n;
        }
        return used * step == p.size();
    }
    for (const std::vector<UInt32>* p : lists.p) {
        if (p->size() % step != 0)
            return false;
        const std::uint64_t n = p->size() / step;
        if (kind == "tristrips")
            AppendStrip(p->data(), step, n, out);
        else
            AppendFan(p->data(), step, n, out);
    }
    return true;
}

} // namespace

Collada::GeometryItem* Collada::TrianglesItem::findParentGeometryItem(ColladaItem* item) {
    for (XmlFile::Item* at = item != nullptr ? item->getParentItem() : nullptr; at != nullptr;
         at = at->getParentItem()) {
        if (auto* geometry = dynamic_cast<GeometryItem*>(at))
            return geometry;
        if (dynamic_cast<ColladaItem*>(at) == nullptr)
            return nullptr;
    }
    return nullptr;
}

XmlFile::Item* Collada::TrianglesItem::endTag() {
    XmlFile::Item* parent = ColladaItem::endTag();
    GeometryItem* geometryItem = findParentGeometryItem(this);
    GLModel::Geometry* geometry = geometryItem != nullptr ? geometryItem->geometry() : nullptr;
    if (geometry == nullptr)
        return parent;
    GLModel& model = *owner()->model();
    GLModel::Triangles* triangles = model.newTriangles();
    triangles->parent = geometry;
    geometry->children.push_back(triangles);
    const long count = std::atol(getAttribute("count").c_str());
    triangles->material = getAttribute("material");

    const IndexLists lists = ListsOf(this);
    const std::vector<Input> inputs = ResolveInputs(*owner(), this);
    if (inputs.empty())
        return parent;
    // Each corner is a group of `step` indices, one column per distinct offset.
    std::uint64_t step = 0;
    for (const Input& input : inputs)
        step = std::max(step, std::min<std::uint64_t>(input.offset, lists.total) + 1);
    std::vector<UInt32> corners;
    if (!TriangleCorners(tag(), count, lists, step, corners) || corners.empty())
        return parent;
    const std::vector<UInt32>* indices = &corners;

    for (const Input& input : inputs) {
        if (input.semantic == Semantic::Other)
            continue;
        const XmlFile::Item* accessor = input.source->findItem("accessor");
        auto* array = dynamic_cast<FloatArrayItem*>(input.source->findItem("float_array"));
        const long stride = accessor != nullptr ? std::atol(accessor->getAttribute("stride").c_str()) : 0;
        const std::size_t take =
            input.semantic == Semantic::TexCoord ? kTexCoordValues : kVectorValues;
        if (array == nullptr || array->array() == nullptr || stride < static_cast<long>(take))
            continue;
        std::vector<float> list;
        if (!Expand(*indices, step, input, static_cast<std::uint64_t>(stride), take,
                    *array->array(), list)) {
            // An index outside its source: the whole set is dropped.
            triangles->positions.clear();
            triangles->normals.clear();
            triangles->texCoords.clear();
            return parent;
        }
        model.appendMemorySize(static_cast<SInt64>(list.size() * kBytesPerValue));
        switch (input.semantic) {
        case Semantic::Position:
            geometry->sources.emplace(input.source->getId(), *array->array());
            triangles->positionSource = input.source->getId();
            model.appendTriangleCount(static_cast<SInt64>(list.size() / kVectorValues));
            triangles->positions = std::move(list);
            break;
        case Semantic::Normal:
            triangles->normals = std::move(list);
            break;
        case Semantic::TexCoord:
            triangles->texCoords = std::move(list);
            break;
        case Semantic::Other:
            break;
        }
    }
    return parent;
}
