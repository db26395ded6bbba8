// The XML element tree: loading with libxml2's text reader and the element basics.
#include "items3d/import/XmlFile.h"

#include "platform/Errors.h"
#include "platform/files/CDataFork.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kNodeElement = XML_READER_TYPE_ELEMENT;
constexpr int kNodeEndElement = XML_READER_TYPE_END_ELEMENT;
constexpr int kNodeText = XML_READER_TYPE_TEXT;
// Network access is never allowed; HUGE keeps text nodes over 10 MB (large arrays) whole.
// Entities are not substituted, and no DTD or XInclude is loaded. White space between
// elements, which the tree never reads, makes no nodes.
constexpr int kReaderOptions = XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOBLANKS;
// The whole file is read at once: libxml2 reads an outside stream into a buffer that grows
// to the longest text (the number arrays); from memory it needs no buffer of its own.
// Memory readers take an int size.
constexpr SInt64 kMaxFileBytes = std::numeric_limits<int>::max();

std::string ReaderString(const xmlChar* text) {
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// Where the attribute of the name is, or would be inserted, in the name-ordered list.
template <class List> auto FirstNotBefore(List& attributes, std::string_view name) {
    return std::lower_bound(
        attributes.begin(), attributes.end(), name,
        [](const auto& entry, std::string_view key) { return entry.first < key; });
}

// Reader errors are answered by the load's result, not printed.
void IgnoreReaderError(void*, const char*, xmlParserSeverities, xmlTextReaderLocatorPtr) {}

} // namespace

SInt32 XmlFile::Item::mSelialNum = 0;

XmlFile::Item::Item() = default;

XmlFile::Item::Item(Item* parent, _xmlTextReader* reader) : mSerial(mSelialNum++), mParent(parent) {
    if (reader != nullptr) {
        mTagName = ReaderString(xmlTextReaderConstName(reader));
        initAttribute(reader);
    }
    if (parent != nullptr && reader != nullptr)
        mDepth = xmlTextReaderDepth(reader);
}

XmlFile::Item::~Item() {
    clearChildren();
}

void XmlFile::Item::addItem(Item* child) {
    mChildren.push_back(child);
}

XmlFile::Item* XmlFile::Item::startTag(_xmlTextReader* reader) {
    Item* child = new Item(this, reader);
    addItem(child);
    return child;
}

XmlFile::Item* XmlFile::Item::endTag(_xmlTextReader*) {
    return mParent;
}

void XmlFile::Item::put(_xmlTextReader* reader) {
    mText = ReaderString(xmlTextReaderConstValue(reader));
}

void XmlFile::Item::initAttribute(_xmlTextReader* reader) {
    mAttributes.clear();
    const int count = reader != nullptr ? xmlTextReaderAttributeCount(reader) : 0;
    if (count < 1)
        return;
    mAttributes.reserve(std::size_t(count));
    while (xmlTextReaderMoveToNextAttribute(reader) == 1) {
        const xmlChar* name = xmlTextReaderConstName(reader);
        const std::string_view key = name != nullptr ? reinterpret_cast<const char*>(name) : "";
        // The first value of a name stays.
        auto at = FirstNotBefore(mAttributes, key);
        if (at == mAttributes.end() || at->first != key)
            mAttributes.emplace(at, key, ReaderString(xmlTextReaderConstValue(reader)));
    }
}

XmlFile::Item* XmlFile::Item::getRootItem() {
    Item* item = this;
    while (item->mParent != nullptr)
        item = item->mParent;
    return item;
}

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

SInt32 XmlFile::Item::getIntAttribute(std::string_view name) const {
    std::string value = getAttribute(name);
    return value.empty() ? 0 : static_cast<SInt32>(std::atol(value.c_str()));
}

void XmlFile::Item::replaceStr(std::string& text, const char* from, const char* to) {
    const std::string pattern(from), replacement(to);
    if (pattern.empty())
        return;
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

SInt32 XmlFile::loadFromXml(const char* path) {
    if (path == nullptr)
        return 0;
    deleteTree();
    mRoot = createRootItem();
    // Regular files only: a named pipe or a device would block the read.
    std::string bytes;
    if (CDataFork::ReadWhole(path, kMaxFileBytes, bytes) != noErr)
        return 0;
    xmlTextReaderPtr reader = xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), path,
                                                 nullptr, kReaderOptions);
    if (reader == nullptr)
        return 0;
    xmlTextReaderSetErrorHandler(reader, IgnoreReaderError, nullptr);
    Item* current = mRoot;
    int depth = 0;
    int status;
    while ((status = xmlTextReaderRead(reader)) == 1 && current != nullptr) {
        switch (xmlTextReaderNodeType(reader)) {
        case kNodeElement: {
            const bool empty = xmlTextReaderIsEmptyElement(reader) == 1;
            Item* child = current->startTag(reader);
            if (empty)
                child->endTag(reader);
            else if (++depth <= kMaxDepth)
                current = child;
            else
                status = -1;
            break;
        }
        case kNodeEndElement:
            current = current->endTag(reader);
            --depth;
            break;
        case kNodeText:
            current->put(reader);
            break;
        default:
            break;
        }
        if (status != 1)
            break;
    }
    xmlFreeTextReader(reader);
    return status == 0 ? 1 : 0;
}

XmlFile::Item* XmlFile::searchItem(const std::string& tag, Item* start) {
    if (start == nullptr)
        start = mRoot;
    if (start == nullptr || start->childItemList().empty())
        return nullptr;
    return start->findItem(tag);
}
