// Collada: the COLLADA reader. An XmlFile whose elements derive from Collada::ColladaItem;
// each element class does its work when its end tag arrives, so the imported model
// (GLModel) is built bottom-up in document order: number arrays, geometry and triangles,
// effects, materials, images, visual scenes, library nodes, the scene, up axis and lookat.
#pragma once

#include "items3d/import/GLModel.h"
#include "items3d/import/XmlFile.h"

#include <map>
#include <string>
#include <vector>

class Collada : public XmlFile {
public:
    class ColladaItem : public XmlFile::Item {
    public:
        ColladaItem(Collada* owner, XmlFile::Item* parent, const XmlFile::Tag* tag);
        const char* className() override { return "ColladaItem"; }
        XmlFile::Item* startTag(const XmlFile::Tag& tag) override;

        std::string getId() const { return getAttribute("id"); }
        std::string getUrl() const { return getAttribute("url"); }
        // Converts element and its whole subtree into model items below target.
        void generateNode(GLModel::Item* target, ColladaItem* element);
        Collada* owner() const { return mOwner; }
        // The model item that stands for this element in the scene tree.
        virtual GLModel::Item* newModelItem(GLModel& model);

    protected:
        // Builds a model item from each child element with the tag, registered by its id.
        void registerGeneratedChildren(const char* tag);

    private:
        Collada* mOwner;
    };

    // Elements whose text is a list of numbers, parsed as it arrives (the last text node
    // counts) straight from the parser's text, without keeping it.
    class NumberArrayItem : public ColladaItem {
    public:
        using ColladaItem::ColladaItem;
        const char* className() override { return "NumberArrayItem"; }
        void put(std::string_view text) override;

    protected:
        virtual void parseValues(std::string_view text) = 0;
    };
    class FloatArrayItem : public NumberArrayItem {
    public:
        using NumberArrayItem::NumberArrayItem;
        const char* className() override { return "FloatArrayItem"; }
        // Null until the element held at least one number.
        const std::vector<float>* array() const { return mArray.empty() ? nullptr : &mArray; }

    protected:
        void parseValues(std::string_view text) override;

    private:
        std::vector<float> mArray;
    };
    // An index list (<p>) or corner count list (<vcount>): unsigned 32-bit; kBadIndex marks
    // a token that is not one.
    class PItem : public NumberArrayItem {
    public:
        using NumberArrayItem::NumberArrayItem;
        const char* className() override { return "PItem"; }
        const std::vector<UInt32>* array() const { return mArray.empty() ? nullptr : &mArray; }
        static constexpr UInt32 kBadIndex = 0xFFFFFFFF;

    protected:
        void parseValues(std::string_view text) override;

    private:
        std::vector<UInt32> mArray;
    };
    // Transforms: the values the node builder reads, filled up from the identity.
    class TransformItem : public FloatArrayItem {
    public:
        using FloatArrayItem::FloatArrayItem;
        // The element's values, the missing ones taken from defaults.
        void values(float* out, const float* defaults, std::size_t count) const;

    protected:
        // The model's transform item of the element's values.
        template <class Made, std::size_t Count>
        GLModel::Item* newTransform(GLModel& model, Made* (GLModel::*make)(const float*),
                                    const float (&defaults)[Count]) const {
            float v[Count];
            values(v, defaults, Count);
            return (model.*make)(v);
        }
    };
    class MatrixItem : public TransformItem {
    public:
        using TransformItem::TransformItem;
        const char* className() override { return "MatrixItem"; }
        GLModel::Item* newModelItem(GLModel& model) override;
    };
    class RotateItem : public TransformItem {
    public:
        using TransformItem::TransformItem;
        const char* className() override { return "RotateItem"; }
        GLModel::Item* newModelItem(GLModel& model) override;
    };
    class ScaleItem : public TransformItem {
    public:
        using TransformItem::TransformItem;
        const char* className() override { return "ScaleItem"; }
        GLModel::Item* newModelItem(GLModel& model) override;
    };
    class TranslateItem : public TransformItem {
    public:
        using TransformItem::TransformItem;
        const char* className() override { return "TranslateItem"; }
        GLModel::Item* newModelItem(GLModel& model) override;
    };
    class LookAtItem : public FloatArrayItem {
    public:
        using FloatArrayItem::FloatArrayItem;
        const char* className() override { return "LookAtItem"; }
        XmlFile::Item* endTag() override;
    };
    class NodeItem : public ColladaItem {
    public:
        using ColladaItem::ColladaItem;
        const char* className() override { return "NodeItem"; }
        GLModel::Item* newModelItem(GLModel& model) override;
    };
    class GeometryItem : public ColladaItem {
    public:
        GeometryItem(Collada* owner, XmlFile::Item* parent, const XmlFile::Tag* tag);
        ~GeometryItem() override;
        const char* className() override { return "GeometryItem"; }
        XmlFile::Item* endTag() override;
        GLModel::Geometry* geometry() const { return mGeometry; }

    private:
        GLModel::Geometry* mGeometry = nullptr;
    };
    class MeshItem : public ColladaItem {
    public:
        using ColladaItem::ColladaItem;
        const char* className() override { return "MeshItem"; }
    };
    // A triangle set; also a polygon list, polygons, triangle strips or fans, made triangles.
    class TrianglesItem : public ColladaItem {
    public:
        using ColladaItem::ColladaItem;
        const char* className() override { return "TrianglesItem"; }
        XmlFile::Item* endTag() override;
        static GeometryItem* findParentGeometryItem(ColladaItem* item);
    };
    class LibraryEffectsItem : public ColladaItem {
    public:
        using ColladaItem::ColladaItem;
        const char* className() override { return "LibraryEffectsItem"; }
        XmlFile::Item* endTag() override;
        static const std::vector<float>* getTagColorFloatArray(XmlFile::Item* item,
                                                               const std::string& tag);
    };
    class LibraryMaterialsItem : public ColladaItem {
    public:
        using ColladaItem::ColladaItem;
        const char* className() override { return "LibraryMaterialsItem"; }
        XmlFile::Item* endTag() override;
    };
    class LibraryImagesItem : public ColladaItem {
    public:
        using ColladaItem::ColladaItem;
        const char* className() override { return "LibraryImagesItem"; }
        XmlFile::Item* endTag() override;
    };
    class LibraryVisualSceneItem : public ColladaItem {
    public:
        using ColladaItem::ColladaItem;
        const char* className() override { return "LibraryVisualSceneItem"; }
        XmlFile::Item* endTag() override;
    };
    class LibraryNodesItem : public ColladaItem {
    public:
        using ColladaItem::ColladaItem;
        const char* className() override { return "LibraryNodesItem"; }
        XmlFile::Item* endTag() override;
    };
    class SceneItem : public ColladaItem {
    public:
        using ColladaItem::ColladaItem;
        const char* className() override { return "SceneItem"; }
        XmlFile::Item* endTag() override;
    };
    class UpAxisItem : public ColladaItem {
    public:
        using ColladaItem::ColladaItem;
        const char* className() override { return "UpAxisItem"; }
        void put(std::string_view text) override;
    };

    explicit Collada(GLModel* model) : mModel(model) {}

    // Reads a ".dae" file into model; the caller deletes the reader. Null for another
    // path, a null model or a file that cannot be read as XML.
    static Collada* ColladaReadFile(const char* path, GLModel* model);
    // True when the path ends in ".dae" (case-sensitive).
    static bool isCollada(const char* path);

    SInt32 load(const char* path);
    XmlFile::Item* createRootItem() override;
    void initColladaItem(XmlFile::Item* item);
    ColladaItem* findIdItem(std::string ref) const;
    // The geometry that a controller instance draws, as "#id": the source of the controller's
    // skin or morph, through controllers of controllers; the mesh as bound, without its
    // joints. Empty when the reference names no such controller.
    std::string controlledGeometry(std::string url) const;

    GLModel* model() const { return mModel; }
    const std::string& version() const { return mVersion; }
    const std::string& upAxis() const { return mUpAxis; }
    const std::map<std::string, std::string>& imageMap() const { return mImageMap; }

private:
    std::string mVersion;
    std::map<std::string, XmlFile::Item*> mIdMap;
    std::map<std::string, std::string> mImageMap;
    GLModel* mModel;
    std::string mUpAxis = "Y_UP";
};
