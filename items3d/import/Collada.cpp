// The COLLADA reader object, its element base with the element factory and id registry,
// and the conversion of scene elements into the model's item tree.
#include "items3d/import/Collada.h"

#include "items3d/import/ImportProgress.h"
#include "items3d/import/ImportText.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

constexpr char kColladaSuffix[] = ".dae";
constexpr char kReferenceMark = '#';
// Controllers followed from an instance before its geometry: a skin over a morph and a few
// more; a longer chain is taken for a loop.
constexpr int kControllerChain = 8;
constexpr std::size_t kMatrixValues = 16;
constexpr std::size_t kRotateValues = 4;
constexpr std::size_t kVectorValues = 3;
constexpr float kIdentityMatrix[kMatrixValues] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// An axis of (0, 0, 1) with angle 0: COLLADA writes a rotation as three axis values followed by
// the angle in degrees, and this one turns nothing while its axis still has a length.
constexpr float kNoRotation[kRotateValues] = {0, 0, 1, 0};
constexpr float kUnitScale[kVectorValues] = {1, 1, 1};
constexpr float kNoTranslation[kVectorValues] = {0, 0, 0};

using Factory = Collada::ColladaItem* (*)(Collada*, XmlFile::Item*, const XmlFile::Tag*);

template <class T>
Collada::ColladaItem* Make(Collada* owner, XmlFile::Item* parent, const XmlFile::Tag* tag) {
    return new T(owner, parent, tag);
}

// The element class by tag; every other tag is a plain ColladaItem.
const std::unordered_map<std::string_view, Factory>& ElementFactories() {
    // Built on the first call and kept for the whole run. The keys are views of string literals,
    // so they stay valid; a key made from a temporary string would dangle. Tags match exactly,
    // including case.
    static const std::unordered_map<std::string_view, Factory> factories = {
        {"float_array", Make<Collada::FloatArrayItem>},
        {"color", Make<Collada::FloatArrayItem>},
        {"node", Make<Collada::NodeItem>},
        {"p", Make<Collada::PItem>},
        {"scene", Make<Collada::SceneItem>},
        {"up_axis", Make<Collada::UpAxisItem>},
        {"library_visual_scenes", Make<Collada::LibraryVisualSceneItem>},
        {"library_images", Make<Collada::LibraryImagesItem>},
        {"library_nodes", Make<Collada::LibraryNodesItem>},
        {"library_materials", Make<Collada::LibraryMaterialsItem>},
        {"library_effects", Make<Collada::LibraryEffectsItem>},
        {"mesh", Make<Collada::MeshItem>},
        {"geometry", Make<Collada::GeometryItem>},
        {"triangles", Make<Collada::TrianglesItem>},
        {"polylist", Make<Collada::TrianglesItem>},
        {"polygons", Make<Collada::TrianglesItem>},
        {"tristrips", Make<Collada::TrianglesItem>},
        {"trifans", Make<Collada::TrianglesItem>},
        {"vcount", Make<Collada::PItem>},
        {"lookat", Make<Collada::LookAtItem>},
        {"matrix", Make<Collada::MatrixItem>},
        {"rotate", Make<Collada::RotateItem>},
        {"scale", Make<Collada::ScaleItem>},
        {"translate", Make<Collada::TranslateItem>},
    };
    return factories;
}

} // namespace

using import_text::WithoutMark;


Collada::ColladaItem::ColladaItem(Collada* owner, XmlFile::Item* parent, const XmlFile::Tag* tag)
    : XmlFile::Item(parent, tag), mOwner(owner) {
    // Runs after the XmlFile::Item base has been built from the tag, because the registration
    // reads attributes. The derived part, such as NodeItem, does not exist yet, so initColladaItem
    // can count on nothing beyond ColladaItem.
    if (owner != nullptr)
        owner->initColladaItem(this);
}

XmlFile::Item* Collada::ColladaItem::startTag(const XmlFile::Tag& tag) {
    const auto& factories = ElementFactories();
    auto found = factories.find(tag.name);
    // The child enters its id in the owner's map while it is constructed, so it can be found by id
    // before addItem links it here.
    ColladaItem* child = found != factories.end() ? found->second(mOwner, this, &tag)
                                                  : new ColladaItem(mOwner, this, &tag);
    addItem(child);
    return child;
}

// Each position falls back on its own: with unit scale as defaults, the values "2 3" give 2, 3, 1.
// Surplus values are ignored, and out must have room for count floats.
void Collada::TransformItem::values(float* out, const float* defaults, std::size_t count) const {
    const std::vector<float>* given = array();
    for (std::size_t i = 0; i < count; ++i)
        out[i] = (given != nullptr && i < given->size()) ? (*given)[i] : defaults[i];
}

GLModel::Item* Collada::ColladaItem::newModelItem(GLModel& model) {
    return model.newItem();
}

GLModel::Item* Collada::NodeItem::newModelItem(GLModel& model) {
    return model.newNode();
}

GLModel::Item* Collada::MatrixItem::newModelItem(GLModel& model) {
    return newTransform(model, &GLModel::newMatrix, kIdentityMatrix);
}

GLModel::Item* Collada::RotateItem::newModelItem(GLModel& model) {
    return newTransform(model, &GLModel::newRotate, kNoRotation);
}

GLModel::Item* Collada::ScaleItem::newModelItem(GLModel& model) {
    return newTransform(model, &GLModel::newScale, kUnitScale);
}

GLModel::Item* Collada::TranslateItem::newModelItem(GLModel& model) {
    return newTransform(model, &GLModel::newTranslate, kNoTranslation);
}

// Copies element and its subtree below target, parents before children and siblings in document
// order. Without a target, element, owner or model it does nothing.
void Collada::ColladaItem::generateNode(GLModel::Item* target, ColladaItem* element) {
    if (target == nullptr || element == nullptr || mOwner == nullptr || mOwner->model() == nullptr)
        return;
    GLModel::Item* item = element->newModelItem(*mOwner->model());
    item->parent = target;
    target->children.push_back(item);
    std::string url = element->getUrl();
    // A controller instance names a skin or morph rather than a mesh, so its url is first followed
    // to the geometry underneath.
    if (element->tag() == "instance_controller")
        url = mOwner->controlledGeometry(url);
    // Only references within the document are kept, without their mark: "#mesh1" is stored as
    // "mesh1". A url in any other form, or an empty one from an unresolved controller, leaves
    // item->url as it was created.
    if (!url.empty() && url.front() == kReferenceMark)
        item->url = url.substr(1);
    // Ties the material symbols used by a geometry to the materials chosen for this instance:
    // symbol "Red" with target "#red-mat" binds "Red" to "red-mat".
    if (XmlFile::Item* bind = element->findItem("bind_material"))
        if (XmlFile::Item* technique = bind->findItem("technique_common"))
            for (XmlFile::Item* child : technique->childItemList())
                if (child->tag() == "instance_material")
                    item->bindings.emplace(child->getAttribute("symbol"),
                                           WithoutMark(child->getAttribute("target")));
    for (XmlFile::Item* child : element->childItemList())
        if (auto* colladaChild = dynamic_cast<ColladaItem*>(child))
            generateNode(item, colladaChild);
}

std::string Collada::controlledGeometry(std::string url) const {
    // For a skin over a morph, "#skin1" leads to "#morph1", then to "#mesh1", which is no
    // controller and is returned on the third turn. That closing turn counts towards the limit, so
    // seven controllers in a row resolve and eight give an empty string.
    for (int step = 0; step < kControllerChain; ++step) {
        ColladaItem* controller = findIdItem(url);
        // At step 0 the instance's own url names no controller, so the result is empty. Later the
        // url came from a source attribute and is returned even if no element has that id.
        if (controller == nullptr || controller->tag() != "controller")
            return step > 0 ? url : std::string();
        XmlFile::Item* body = controller->findItem("skin");
        if (body == nullptr)
            body = controller->findItem("morph");
        if (body == nullptr)
            return {};
        url = body->getAttribute("source");
    }
    return {};
}

// On success the caller receives a reader created with new; null means a bad argument, another
// suffix or a failed load.
Collada* Collada::ColladaReadFile(const char* path, GLModel* model) {
    if (path == nullptr || model == nullptr || !isCollada(path))
        return nullptr;
    auto* reader = new Collada(model);
    if (reader->load(path) != 1) {
        delete reader;
        reader = nullptr;
    }
    // The application shows an indeterminate progress bar while a model loads.
    import_progress::Report(-1, -1);
    return reader;
}

bool Collada::isCollada(const char* path) {
    if (path == nullptr)
        return false;
    const std::size_t length = std::strlen(path), suffix = std::strlen(kColladaSuffix);
    // The length test comes first so that the pointer never falls before the start of a short
    // path. The comparison is case-sensitive: "a.dae" passes, "a.DAE" does not.
    return length >= suffix && std::strcmp(path + length - suffix, kColladaSuffix) == 0;
}

SInt32 Collada::load(const char* path) {
    const SInt32 result = XmlFile::load(path);
    // The box is built only after the whole load has succeeded, with result 1.
    if (result == 1 && mModel != nullptr)
        mModel->buildBoundaryBox();
    return result;
}

XmlFile::Item* Collada::createRootItem() {
    // The root has neither parent nor tag. Making it a ColladaItem sends the top elements through
    // the factory in startTag.
    return new ColladaItem(this, nullptr, nullptr);
}

void Collada::initColladaItem(XmlFile::Item* item) {
    if (dynamic_cast<ColladaItem*>(item) == nullptr)
        return;
    std::string id = item->getAttribute("id");
    if (!id.empty())
        mIdMap.try_emplace(std::move(id), item);
    if (item->tag() == "COLLADA")
        mVersion = item->getAttribute("version");
}

Collada::ColladaItem* Collada::findIdItem(std::string ref) const {
    if (mIdMap.empty())
        return nullptr;
    // Ids are stored without a mark, so "#mesh1" and "mesh1" find the same element. During
    // parsing, only elements already started can be found.
    auto found = mIdMap.find(WithoutMark(ref));
    return found != mIdMap.end() ? dynamic_cast<ColladaItem*>(found->second) : nullptr;
}
