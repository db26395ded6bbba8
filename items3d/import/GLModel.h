// GLModel: the in-memory form of an imported COLLADA model: a tree of items (nodes,
// transforms, geometry instances, triangle sets), libraries of geometries, effects and
// materials found by id, the model's bounds, its up axis and its texture images. Drawn
// with OpenGL from client-side vertex arrays, one draw call per triangle set.
#pragma once

#include "platform/MacTypes.h"

#include <array>
#include <deque>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GLModel {
public:
    class Vertexf3 {
    public:
        Vertexf3() = default;
        Vertexf3(float x, float y, float z) : x(x), y(y), z(z) {}
        virtual ~Vertexf3() = default;
        Vertexf3(const Vertexf3&) = default;
        Vertexf3& operator=(const Vertexf3&) = default;

        void sub(const Vertexf3& v);
        void scalarProduct(float f);
        float length() const;
        void normalize();

        float x = 0, y = 0, z = 0;
    };

    // A 4 x 4 matrix stored column by column as OpenGL expects (row r, column c at 4c + r).
    class Matrixf43 {
    public:
        Matrixf43() { identity(); }
        explicit Matrixf43(const float* rowOrder);
        virtual ~Matrixf43() = default;
        Matrixf43(const Matrixf43&) = default;
        Matrixf43& operator=(const Matrixf43&) = default;

        void identity();
        void copy(const Matrixf43& m) { *this = m; }
        void initTranslate(float x, float y, float z);
        void initScale(float x, float y, float z);
        // A rotation of angle degrees about the axis (x, y, z).
        void initRotate(float angle, float x, float y, float z);
        // Per point of every model: inline, so that loops over points keep no calls.
        void product(Vertexf3& p) const {
            const float x = p.x, y = p.y, z = p.z;
            p.x = m[0] * x + m[4] * y + m[8] * z + m[12];
            p.y = m[1] * x + m[5] * y + m[9] * z + m[13];
            p.z = m[2] * x + m[6] * y + m[10] * z + m[14];
        }
        // out = b x a in the column reading; out must be a third matrix.
        static void product(const Matrixf43& a, const Matrixf43& b, Matrixf43& out);
        // this = this x m: m is applied to points first, as with glMultMatrixf.
        void product(const Matrixf43& m);

        float m[16];
    };

    // An axis-aligned box in model coordinates.
    class Box {
    public:
        Box();
        virtual ~Box() = default;
        Box(const Box&) = delete;
        Box& operator=(const Box&) = delete;

        // The values an empty box starts with: an axis still holding one has no value yet.
        static constexpr float kEmptyMin = std::numeric_limits<float>::max();
        static constexpr float kEmptyMax = std::numeric_limits<float>::min();

        bool isValid() const;
        // Per point of every model: inline, so that loops over points keep no calls.
        void appendVertex(float x, float y, float z) {
            Widen(x, min.x, max.x);
            Widen(y, min.y, max.y);
            Widen(z, min.z, max.z);
        }
        void appendVertex(const Vertexf3& v) { appendVertex(v.x, v.y, v.z); }
        bool initVertices();
        void getCenter(Vertexf3& out) const;
        // The lengths in the order x, z, y.
        void getRange(Vertexf3& out) const;
        float getWidth() const;
        void draw();

        Vertexf3 min, max;
        Vertexf3 corners[8];

    private:
        static void Widen(float value, float& low, float& high) {
            if (low > value || low == kEmptyMin)
                low = value;
            if (value > high || high == kEmptyMax)
                high = value;
        }

        std::vector<std::array<float, 12>> mLineLoops;
    };

    class Item {
    public:
        explicit Item(GLModel* model) : model(model) {}
        Item(const Item&) = delete;
        Item& operator=(const Item&) = delete;
        virtual const char* tagName() { return "Item"; }
        virtual ~Item();

        GLModel* model;
        Item* parent = nullptr;
        std::list<Item*> children;
        std::map<std::string, std::string> bindings;
        std::string url;
    };
    class Node : public Item {
    public:
        using Item::Item;
        const char* tagName() override { return "Node"; }
    };
    class Transform : public Item {
    public:
        using Item::Item;
        const char* tagName() override { return "Transform"; }
        virtual void draw() {}
        // Multiplies the bounds walk's current matrix by this transform.
        virtual void apply(Matrixf43&) const {}
    };
    class Matrix : public Transform {
    public:
        Matrix(GLModel* model, const float* rowOrder);
        const char* tagName() override { return "Matrix"; }
        void draw() override;
        void apply(Matrixf43& current) const override;
        float column[16];
        float rowOrder[16];
    };
    class Rotate : public Transform {
    public:
        using Transform::Transform;
        const char* tagName() override { return "Rotate"; }
        void draw() override;
        void apply(Matrixf43& current) const override;
        float angle = 0, x = 0, y = 0, z = 0;
    };
    class Scale : public Transform {
    public:
        using Transform::Transform;
        const char* tagName() override { return "Scale"; }
        void draw() override;
        void apply(Matrixf43& current) const override;
        float x = 0, y = 0, z = 0;
    };
    class Translate : public Transform {
    public:
        using Transform::Transform;
        void draw() override;
        void apply(Matrixf43& current) const override;
        float x = 0, y = 0, z = 0;
    };
    class Lookat : public Item {
    public:
        using Item::Item;
        const char* tagName() override { return "Lookat"; }
        Vertexf3 eye, interest, up;
    };
    class Geometry : public Item {
    public:
        using Item::Item;
        const char* tagName() override { return "Geometry"; }
        std::map<std::string, std::vector<float>> sources;
    };
    class Effect;
    class Triangles : public Item {
    public:
        using Item::Item;
        const char* tagName() override { return "Triangles"; }
        std::string positionSource;
        std::vector<float> positions;      // three per corner, in drawing order
        std::vector<float> normals;        // three per corner, or empty
        std::vector<float> texCoords;      // two per corner, or empty
        std::string material;
        Effect* effect = nullptr;          // cache filled while drawing, not owned
    };
    class Effect : public Item {
    public:
        using Item::Item;
        const char* tagName() override { return "Effect"; }
        std::vector<float> diffuse, ambient, specular, shininess, emission;
        std::string textureImage;
        SInt32 doubleSided = 0;
    };
    class Material : public Item {
    public:
        using Item::Item;
        ~Material() override;
        const char* tagName() override { return "Material"; }
        Effect* instanceEffect = nullptr;  // owned; only its url is used
    };

    // One decoded texture image: RGBA texels, rows from the top.
    class Bitmap {
    public:
        Bitmap(std::vector<UInt8> pixels, SInt32 width, SInt32 height)
            : pixels(std::move(pixels)), width(width), height(height) {}
        virtual ~Bitmap() = default;
        std::vector<UInt8> pixels;
        SInt32 width, height;
    };

    class InitTextureThread;

    GLModel();
    GLModel(const GLModel&) = delete;
    GLModel& operator=(const GLModel&) = delete;
    virtual ~GLModel();

    // Creators: new items of this model, unattached.
    Item* newItem();
    Node* newNode();
    Matrix* newMatrix(const float* v);
    Rotate* newRotate(const float* v);
    Translate* newTranslate(const float* v);
    Scale* newScale(const float* v);
    Lookat* newLookat(const float* v);
    Geometry* newGeometry();
    Triangles* newTriangles();
    Effect* newEffect();
    Material* newMaterial();

    void registerIdItem(const std::string& id, Item* item);
    void unregisterIdItem(const std::string& id);
    Item* findIdItem(const char* id) const;
    void claerIdItemMap();
    bool addItem(Item* parent, Item* child);
    Effect* getEffect(const char* symbol) const;

    void setSceneItem(Item* item);
    Item* getSceneItem() const { return mSceneItem; }
    void setLookat(Lookat* lookat);
    Lookat* getLookat() const { return mLookat; }
    void setFileName(const std::string& name) { mFileName = name; }
    std::string getFileName() const { return mFileName; }
    void setUpAxis(const std::string& axis) { mUpAxis = axis; }
    bool isZup() const { return mUpAxis == "Z_UP"; }
    SInt32 getGeometryCount() const { return mGeometryCount; }
    SInt32 getTriangleCount() const { return mTriangleCount; }
    void appendTriangleCount(SInt64 corners);
    Box* getBoundaryBox() const { return mBoundaryBox; }

    void buildBoundaryBox();
    void drawBoundaryBox();
    void draw(double scale, bool flag, float alpha);
    void draw() { draw(1.0, false, 1.0f); }
    void dispose();

    // Textures.
    void setTextureFilePath(const std::string& name, const std::string& path);
    const std::map<std::string, std::string>& textureFilePaths() const {
        return mTextureFilePathMap;
    }
    void setCacheDirPath(const std::string& path) { mCacheDirPath = path; }
    const std::string& getCacheDirPath() const { return mCacheDirPath; }
    void appendMemorySize(SInt64 bytes);
    SInt32 getMemorySize() const { return mMemorySize; }
    SInt32 getTextureCount() const { return static_cast<SInt32>(mTextureIdMap.size()); }
    bool isLoadedTexture() const { return mTextureState == kTextureRead; }
    SInt32 getTextureState() const { return mTextureState; }
    static std::unique_ptr<Bitmap> RoadImageFile(const char* path);
    std::unique_ptr<Bitmap> getImageTextureBitmap(const char* path);
    SInt32 addTexture(const Bitmap* bitmap, char unused);
    SInt32 addTexture(const Bitmap* bitmap) { return addTexture(bitmap, -1); }
    void bindTexture(int name);
    void bindTexture();
    SInt32 getTextureId(const char* symbol) const;
    void startInitTextureThread();
    void initTexture();
    // Reads the next wanted image; false when the loading has ended.
    bool initTextureStep();
    void disposeTexture();

    // Textures uploaded since the current frame began, for all models, and the allowance.
    static SInt32 mBindTextureCount;
    static SInt32 mBindTextureMax;

    // Texture states.
    static constexpr SInt32 kTextureNone = 0;
    static constexpr SInt32 kTextureLoading = 1;
    static constexpr SInt32 kTextureRead = 2;
    static constexpr SInt32 kTextureUploading = 3;
    static constexpr SInt32 kTextureUploaded = 4;

    // Walks of the item tree stop this deep (nesting and url references together), and
    // after this many items, so that reference cycles and exponential instancing end.
    static constexpr int kMaxWalkDepth = 256;
    static constexpr SInt64 kMaxWalkItems = SInt64{1} << 18;

private:
    struct Walk {
        SInt64 visited = 0;
        bool enter(int depth) { return depth < kMaxWalkDepth && ++visited <= kMaxWalkItems; }
    };
    void buildBoundaryBox(Item* item, Walk& walk, int depth);
    void drawItem(Item* item, Walk& walk, int depth);
    void drawTriangles(Triangles* triangles);
    void deleteTextureNames();
    void threadEnded() { mTextureThread = nullptr; }
    void stopTextureThread();

    const std::map<std::string, std::string>* mCurrentBindMap = nullptr;
    Item* mSceneItem = nullptr;
    Lookat* mLookat = nullptr;
    std::string mFileName;
    SInt32 mGeometryCount = 0;
    SInt32 mTriangleCount = 0;
    SInt32 mMemorySize = 0;
    std::string mUpAxis = "Y_UP";
    Box* mBoundaryBox = nullptr;
    std::map<std::string, Item*> mIdItemMap;
    std::map<std::string, std::string> mTextureFilePathMap;
    std::map<std::string, SInt32> mTextureIdMap;
    std::map<std::string, std::unique_ptr<Bitmap>> mTextureBitmapMap;
    SInt32 mTextureState = kTextureNone;
    std::string mCacheDirPath;
    std::deque<Matrixf43*> mMatrixStack;
    SInt32 mDrawFlag = 0;
    InitTextureThread* mTextureThread = nullptr;
    std::size_t mNextTextureToLoad = 0;
};
