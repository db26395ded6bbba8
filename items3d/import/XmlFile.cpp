// The XML element tree: the element basics; XmlFileParse.cpp fills the tree.
#include "items3d/import/XmlFile.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Where the attribute of the name is, or would be inserted, in the name-ordered list.
template <class List> auto FirstNotBefore(List& attributes, std::string_view name) {
    // Binary search: it works only while the list stays sorted by name, which initAttribute
    // ensures by inserting at this position.
    return std::lower_bound(
        attributes.begin(), attributes.end(), name,
        [](const auto& entry, std::string_view key) { return entry.first < key; });
}

} // namespace

SInt32 XmlFile::Item::mSelialNum = 0;

XmlFile::Item::Item() = default;

// Serial numbers come from one counter shared by all trees, and load does not restart it. The
// root, made without a tag, takes a number too.
XmlFile::Item::Item(Item* parent, const Tag* tag) : mSerial(mSelialNum++), mParent(parent) {
    if (tag != nullptr) {
        mTagName = tag->name;
        initAttribute(*tag);
    }
    if (parent != nullptr && tag != nullptr)
        mDepth = tag->depth;
}

XmlFile::Item::~Item() {
    clearChildren();
}

// The child now belongs to this item, and clearChildren deletes it, so it must come from new and
// stand in one list only.
void XmlFile::Item::addItem(Item* child) {
    mChildren.push_back(child);
}

// Returns the new child, whose endTag gives back this item: a caller that keeps the current item
// moves down and up the tree this way.
XmlFile::Item* XmlFile::Item::startTag(const Tag& tag) {
    Item* child = new Item(this, &tag);
    addItem(child);
    return child;
}

XmlFile::Item* XmlFile::Item::endTag() {
    return mParent;
}

void XmlFile::Item::put(std::string_view text) {
    mText = text;
}

void XmlFile::Item::initAttribute(const Tag& tag) {
    mAttributes.clear();
    if (tag.attributes.empty())
        return;
    mAttributes.reserve(tag.attributes.size());
    for (const auto& [key, value] : tag.attributes) {
        // The first value of a name stays.
        auto at = FirstNotBefore(mAttributes, key);
        // Attributes b=1, a=2, b=3 end up as a=2, b=1.
        if (at == mAttributes.end() || at->first != key)
            mAttributes.emplace(at, key, value);
    }
}

XmlFile::Item* XmlFile::Item::getRootItem() {
    Item* item = this;
    while (item->mParent != nullptr)
        item = item->mParent;
    return item;
}

// Searches depth first in document order and does not test this item itself: a match deep in the
// first child comes before a second child of that name.
XmlFile::Item* XmlFile::Item::findItem(const std::string& tag) {
    for (Item* child : mChildren) {
        if (child->mTagName == tag)
            return child;
        if (Item* found = child->findItem(tag))
            return found;
    }
    return nullptr;
}

std::string XmlFile::Item::getAttribute(std::string_view name) const {
    auto found = FirstNotBefore(mAttributes, name);
    if (found == mAttributes.end() || found->first != name)
        return {};
    std::string value = found->second;
    std::erase(value, '"');
    return value;
}

// A missing attribute and one without leading digits both give 0; "12px" gives 12.
SInt32 XmlFile::Item::getIntAttribute(std::string_view name) const {
    std::string value = getAttribute(name);
    return value.empty() ? 0 : static_cast<SInt32>(std::atol(value.c_str()));
}

void XmlFile::Item::replaceStr(std::string& text, const char* from, const char* to) {
    const std::string pattern(from), replacement(to);
    if (pattern.empty())
        return;
    // The search goes on after the inserted text, so a replacement that contains the pattern
    // cannot loop: "&" to "&amp;" turns "a&b" into "a&amp;b" once.
    for (std::size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at + replacement.size())) {
        text.replace(at, pattern.size(), replacement);
    }
}

void XmlFile::Item::clearChildren() {
    for (Item* child : mChildren)
        delete child;
    mChildren.clear();
}

XmlFile::~XmlFile() {
    deleteTree();
}

void XmlFile::deleteTree() {
    delete mRoot;
    mRoot = nullptr;
}

// The old tree goes first, even when the new read fails, so Item pointers from an earlier load
// become invalid here.
SInt32 XmlFile::load(const char* path) {
    deleteTree();
    mAvailable = 0;
    if (path != nullptr && loadFromXml(path) != 0) {
        mPath = path;
        mAvailable = 1;
    }
    return mAvailable;
}

XmlFile::Item* XmlFile::createRootItem() {
    return new Item(nullptr, nullptr);
}

// A null start means the whole tree, so check the result of one search before passing it as the
// start of the next.
XmlFile::Item* XmlFile::searchItem(const std::string& tag, Item* start) {
    if (start == nullptr)
        start = mRoot;
    if (start == nullptr || start->childItemList().empty())
        return nullptr;
    return start->findItem(tag);
}
