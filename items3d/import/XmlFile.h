// XmlFile: an XML file read front to back with libxml2's SAX2 parser into a tree of
// element objects. Readers derive from it and choose the element classes: the file makes
// the root through createRootItem, each element makes its children through startTag and
// reacts to its own end, text and attributes through endTag, put and initAttribute.
#pragma once

#include "platform/MacTypes.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class XmlFile {
public:
    // An element's start as the parser reports it, valid during startTag only: its
    // qualified name, its attributes (namespace declarations first, then the others, each
    // by qualified name) and its depth, the document element's being 0, one more when it
    // has attributes (the depth of the last attribute).
    struct Tag {
        std::string_view name;
        std::span<const std::pair<std::string_view, std::string_view>> attributes;
        SInt32 depth = 0;
    };

    // One element. It owns its children; the root is an artificial element above the
    // document element, without tag name, attributes or parent.
    class Item {
    public:
        Item();
        Item(Item* parent, const Tag* tag);
        Item(const Item&) = delete;
        Item& operator=(const Item&) = delete;
        virtual ~Item();

        virtual const char* className() { return "Item"; }
        virtual void addItem(Item* child);
        // Makes the element that starts with the tag a child and returns it as current.
        virtual Item* startTag(const Tag& tag);
        // The element is complete; returns the element that becomes current (the parent).
        virtual Item* endTag();
        // One text node among the element's children (text between its child elements,
        // comments, CDATA sections and entity references) that is not all white space;
        // the last one stays.
        virtual void put(std::string_view text);
        virtual void initAttribute(const Tag& tag);

        Item* getRootItem();
        Item* getParentItem() const { return mParent; }
        SInt32 depth() const { return mDepth; }
        SInt32 serial() const { return mSerial; }
        std::string text() const { return mText; }
        std::string tagName() const { return mTagName; }
        const std::string& tag() const { return mTagName; }
        const std::string& textRef() const { return mText; }
        // Name and value pairs in name order, one per name: a flat map, made with one
        // allocation per element (elements have few attributes).
        using AttributeMap = std::vector<std::pair<std::string, std::string>>;
        AttributeMap& attributeMap() { return mAttributes; }
        std::vector<Item*>& childItemList() { return mChildren; }

        // Depth-first, pre-order search of the descendants (never this element itself).
        Item* findItem(const std::string& tag);

        // The attribute's value without double quotes; empty when missing.
        std::string getAttribute(std::string_view name) const;
        SInt32 getIntAttribute(std::string_view name) const;
        static void replaceStr(std::string& text, const char* from, const char* to);
        void clearChildren();

        static SInt32 mSelialNum;

    private:
        std::vector<Item*> mChildren;
        SInt32 mSerial = -1;
        SInt32 mDepth = 0;
        Item* mParent = nullptr;
        std::string mTagName;
        AttributeMap mAttributes;
        std::string mText;
    };

    XmlFile() = default;
    XmlFile(const XmlFile&) = delete;
    XmlFile& operator=(const XmlFile&) = delete;
    virtual ~XmlFile();

    // Reads the file into a new tree; 1 when it was read whole, 0 for a null path, a file
    // that cannot be opened or XML that is not well-formed (the tree then holds what was
    // read before the fault).
    SInt32 load(const char* path);
    SInt32 loadFromXml(const char* path);
    virtual Item* createRootItem();

    SInt32 isAvailable() const { return mAvailable; }
    Item* getRootItem() const { return mRoot; }
    const std::string& getPath() const { return mPath; }

    Item* searchItem(const std::string& tag, Item* start);
    Item* searchItem(const std::string& tag) { return searchItem(tag, nullptr); }

    // Elements nested deeper than this end the read as malformed: the tree's walks recurse.
    // It is libxml2's own limit, which the parse keeps on, and a model's drawing walk goes
    // no deeper either.
    static constexpr int kMaxDepth = 256;

private:
    void deleteTree();

    SInt32 mAvailable = 0;
    std::string mPath;
    Item* mRoot = nullptr;
};
