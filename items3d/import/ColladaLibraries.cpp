// The COLLADA element classes that fill the model when their end tags arrive: number
// arrays, geometries, effects, materials, images, visual scenes, library nodes, the scene,
// the up axis and the look-at.
#include "items3d/import/Collada.h"
#include "items3d/import/ColladaNumbers.h"
#include "items3d/import/ImportText.h"

#include <cstdlib>

namespace {

// Turns finished XML elements into model data. Number elements parse their text in put(), and
// enclosing elements read the values through array() at their own end tag. Effects and materials
// are built from their finished children and registered with the model by id, while images go into
// a map on the reader. Geometry is made earlier, at its start tag, because the triangle sets
// inside attach to it before it ends. Scenes and library nodes leave the conversion of their
// subtrees to generateNode.
constexpr std::size_t kLookatValues = 9;

using import_text::Trimmed;
using import_text::WithoutMark;

// Calls each(child) for every direct child element with the tag.
template <class Each> void ForEachChild(XmlFile::Item* item, const char* tag, Each&& each) {
    for (XmlFile::Item* child : item->childItemList())
        if (child->tag() == tag)
            each(child);
}

// The effect's colours: each found colour replaces its list.
void ReadEffectColours(XmlFile::Item* technique, GLModel::Effect& effect) {
    const std::pair<const char*, std::vector<float> GLModel::Effect::*> colours[] = {
        {"diffuse", &GLModel::Effect::diffuse},     {"ambient", &GLModel::Effect::ambient},
        {"emission", &GLModel::Effect::emission},   {"specular", &GLModel::Effect::specular},
        {"shininess", &GLModel::Effect::shininess},
    };
    // A colour that is missing or holds no numbers leaves the effect's list as it was.
    for (const auto& [tag, list] : colours)
        if (const std::vector<float>* values =
                Collada::LibraryEffectsItem::getTagColorFloatArray(technique, tag))
            effect.*list = *values;
}

void ReadProfile(XmlFile::Item* profile, GLModel::Effect& effect) {
    for (XmlFile::Item* child : profile->childItemList()) {
        const std::string& tag = child->tag();
        if (tag == "newparam") {
            // Only a parameter with a surface sets the image; when several have one, the last
            // wins.
            if (XmlFile::Item* surface = child->findItem("surface"))
                if (XmlFile::Item* init = surface->findItem("init_from"))
                    effect.textureImage = Trimmed(init->textRef());
        } else if (tag == "extra") {
            // The text must read as the number 1: "1" gives 1, while "0", "true" or empty text
            // gives 0.
            if (XmlFile::Item* sided = child->findItem("double_sided"))
                effect.doubleSided = std::atol(sided->textRef().c_str()) == 1 ? 1 : 0;
        } else if (tag == "technique") {
            // With both present, lambert is read second and replaces the phong colours that it
            // also holds.
            for (const char* shading : {"phong", "lambert"})
                if (XmlFile::Item* model = child->findItem(shading))
                    ReadEffectColours(model, effect);
        }
    }
}

} // namespace

void Collada::NumberArrayItem::put(std::string_view text) {
    parseValues(text);
}

void Collada::FloatArrayItem::parseValues(std::string_view text) {
    // Without the clear, a second put() would append to the numbers of the first.
    mArray.clear();
    collada_numbers::AppendFloats(text, mArray);
}

void Collada::PItem::parseValues(std::string_view text) {
    mArray.clear();
    // A bad token keeps its place in the list, so later indices stay in their columns: "0 x 2"
    // becomes 0, kBadIndex, 2.
    collada_numbers::AppendIndices(text, kBadIndex, mArray);
}

XmlFile::Item* Collada::LookAtItem::endTag() {
    XmlFile::Item* parent = FloatArrayItem::endTag();
    const std::vector<float>* values = array();
    // newLookat receives a bare pointer without a length, so a shorter list must be stopped here.
    if (values != nullptr && values->size() >= kLookatValues && owner()->model() != nullptr)
        owner()->model()->setLookat(owner()->model()->newLookat(values->data()));
    return parent;
}

Collada::GeometryItem::GeometryItem(Collada* owner, XmlFile::Item* parent, const XmlFile::Tag* tag)
    : ColladaItem(owner, parent, tag) {
    // Elsewhere, or without a model, mGeometry stays null, and triangle sets inside then add
    // nothing.
    if (parent != nullptr && parent->tag() == "library_geometries" && owner->model() != nullptr)
        mGeometry = owner->model()->newGeometry();
}

Collada::GeometryItem::~GeometryItem() {
    // Still set only if the end tag never took effect, as when parsing stops early.
    delete mGeometry;
}

XmlFile::Item* Collada::GeometryItem::endTag() {
    if (mGeometry != nullptr) {
        owner()->model()->registerIdItem(getId(), mGeometry);
        // The registered geometry now belongs to the model; without this reset the destructor
        // would delete it.
        mGeometry = nullptr;
    }
    return ColladaItem::endTag();
}

const std::vector<float>* Collada::LibraryEffectsItem::getTagColorFloatArray(
    XmlFile::Item* item, const std::string& tag) {
    if (item == nullptr)
        return nullptr;
    XmlFile::Item* holder = item->findItem(tag);
    XmlFile::Item* colour = holder != nullptr ? holder->findItem("color") : nullptr;
    // The cast gives null both for a missing colour and for an element of another class.
    auto* values = dynamic_cast<FloatArrayItem*>(colour);
    return values != nullptr ? values->array() : nullptr;
}

XmlFile::Item* Collada::LibraryEffectsItem::endTag() {
    GLModel* model = owner()->model();
    ForEachChild(this, "effect", [model](XmlFile::Item* element) {
        GLModel::Effect* effect = model->newEffect();
        effect->url = WithoutMark(element->getAttribute("url"));
        if (XmlFile::Item* profile = element->findItem("profile_COMMON"))
            ReadProfile(profile, *effect);
        model->registerIdItem(element->getAttribute("id"), effect);
    });
    return ColladaItem::endTag();
}

XmlFile::Item* Collada::LibraryMaterialsItem::endTag() {
    GLModel* model = owner()->model();
    ForEachChild(this, "material", [model](XmlFile::Item* element) {
        GLModel::Material* material = model->newMaterial();
        ForEachChild(element, "instance_effect", [model, material](XmlFile::Item* instance) {
            // With several instance_effect children the last one stays; the earlier effect is
            // freed before its pointer is overwritten.
            delete material->instanceEffect;
            material->instanceEffect = model->newEffect();
            material->instanceEffect->url = WithoutMark(instance->getAttribute("url"));
        });
        model->registerIdItem(element->getAttribute("id"), material);
    });
    return ColladaItem::endTag();
}

XmlFile::Item* Collada::LibraryImagesItem::endTag() {
    auto& images = owner()->mImageMap;
    // Each image library starts the map afresh, so the last library read is the one that counts.
    images.clear();
    ForEachChild(this, "image", [&images](XmlFile::Item* image) {
        XmlFile::Item* init = image->findItem("init_from");
        if (init == nullptr)
            return;
        const std::string id = image->getAttribute("id");
        const std::string file = Trimmed(init->textRef());
        // emplace keeps an existing entry, so the first of two images with the same id wins.
        if (!id.empty() && !file.empty())
            images.emplace(id, file);
    });
    return ColladaItem::endTag();
}

void Collada::ColladaItem::registerGeneratedChildren(const char* tag) {
    GLModel* model = owner()->model();
    // Only direct children get an id here; deeper nodes come in as part of the subtree that
    // generateNode converts.
    ForEachChild(this, tag, [this, model](XmlFile::Item* element) {
        GLModel::Item* item = model->newItem();
        generateNode(item, dynamic_cast<ColladaItem*>(element));
        model->registerIdItem(element->getAttribute("id"), item);
    });
}

XmlFile::Item* Collada::LibraryVisualSceneItem::endTag() {
    registerGeneratedChildren("visual_scene");
    return ColladaItem::endTag();
}

XmlFile::Item* Collada::LibraryNodesItem::endTag() {
    registerGeneratedChildren("node");
    return ColladaItem::endTag();
}

XmlFile::Item* Collada::SceneItem::endTag() {
    GLModel* model = owner()->model();
    GLModel::Item* scene = model->newItem();
    // The element passes itself as the root, and the model receives the scene item only after it
    // is filled.
    generateNode(scene, this);
    model->setSceneItem(scene);
    return ColladaItem::endTag();
}

void Collada::UpAxisItem::put(std::string_view text) {
    // The base call comes first because the axis is then read from textRef(), not from the
    // argument.
    ColladaItem::put(text);
    owner()->mUpAxis = Trimmed(textRef());
    if (owner()->model() != nullptr)
        owner()->model()->setUpAxis(owner()->mUpAxis);
}
