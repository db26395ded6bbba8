// XmlFile: an XML file read front to back with libxml2's text reader into a tree of
// element objects. Readers derive from it and choose the element classes: the file makes
// the root through createRootItem, each element makes its children through startTag and
// reacts to its own end, text and attributes through endTag, put and initAttribute.
#pragma once

#include "platform/MacTypes.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _xmlTextReader;

class XmlFile {
public:
    // One element. It owns its children; the root is an artificial element above the
    // document element, without tag name, attributes or parent.
    class Item {
    public:
        Item();
        Item(Item* parent, _xmlTextReader* reader);
        Item(const Item&) = delete;
        Item& operator=(const Item&) = delete;
        virtual ~Item();

        virtual const char* className() { return "Item"; }
        virtual void addItem(Item* child);
        // Makes the element that starts at the reader a child and returns it as current.
        virtual Item* startTag(_xmlTextReader* reader);
        // The element is complete; returns the element that becomes current (the parent).
        virtual Item* endTag(_xmlTextReader* reader);
        virtual void put(_xmlTextReader* reader);
        virtual void initAttribute(_xmlTextReader* reader);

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
    static constexpr int kMaxDepth = 2048;

private:
    void deleteTree();

    SInt32 mAvailable = 0;
    std::string mPath;
    Item* mRoot = nullptr;
};
