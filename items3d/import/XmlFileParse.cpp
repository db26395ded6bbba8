// Filling an XmlFile's tree from libxml2's SAX2 events: no document tree and no reader;
// one buffer for text and a few for attributes, reused through the load.
#include "items3d/import/XmlFile.h"

#include "platform/Errors.h"
#include "platform/files/CDataFork.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>

namespace {

// Network access is never allowed; entities are not substituted (their references stand
// apart like comments), and no DTD or XInclude is loaded. libxml2's own limits stay on (no
// XML_PARSE_HUGE): it refuses entities that expand far beyond the text declaring them, so
// the work of a load stays bounded by the file's size. Text has no length limit: number
// arrays of any size are read piece by piece.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS;
// The largest file read.
constexpr SInt64 kMaxFileBytes = std::numeric_limits<int>::max();
// libxml2 reports each attribute as five pointers: local name, prefix, URI, value, end.
constexpr int kAttributeFields = 5;
constexpr char kNamespaceAttribute[] = "xmlns";
// How libxml2 writes an '&' of an attribute value when it does not substitute entities.
constexpr std::string_view kAmpersandReference = "&#38;";

std::string_view View(const xmlChar* text) {
    return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

std::string_view View(const xmlChar* from, const xmlChar* to) {
    return std::string_view(reinterpret_cast<const char*>(from), std::size_t(to - from));
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The buffer that gathers text, kept from load to load on each thread so that the long
// number lists of the next file find it grown; one grown past kKeptTextBytes is let go.
// A load takes it for its time (a load within a load starts with an empty one).
constexpr std::size_t kKeptTextBytes = std::size_t(16) << 20;

std::string& KeptText() {
    thread_local std::string buffer;
    return buffer;
}

// Parse errors are answered by the load's result, not printed.
void IgnoreError(void*, xmlErrorPtr) {}

// One load: the element being filled, the text gathered for it since its last child,
// and the parse's outcome. libxml2 calls with its parser context, whose _private is this.
class SaxLoad {
public:
    SaxLoad(XmlFile::Item* root, xmlParserCtxtPtr context) : mCurrent(root), mContext(context) {
        mText.swap(KeptText());
        mText.clear();
    }
    ~SaxLoad() {
        if (mText.capacity() <= kKeptTextBytes)
            KeptText().swap(mText);
    }
    SaxLoad(const SaxLoad&) = delete;
    SaxLoad& operator=(const SaxLoad&) = delete;

    bool failed() const { return mFailed; }

    static void Install(xmlSAXHandler& handler);

private:
    // The load of a callback from the document itself; null for the parse of an entity's
    // content, which libxml2 runs in a context of its own and which is built as
    // libxml2's own tree (it stays within the entity, as the text reader kept it).
    static SaxLoad* Of(void* context) {
        auto* parser = static_cast<xmlParserCtxtPtr>(context);
        auto* load = parser != nullptr ? static_cast<SaxLoad*>(parser->_private) : nullptr;
        return load != nullptr && load->mContext == parser ? load : nullptr;
    }

    // Ends the document's text node; false for an entity's content.
    static bool EndText(void* context) {
        SaxLoad* load = Of(context);
        if (load != nullptr)
            load->endText();
        return load != nullptr;
    }

    void startElement(const xmlChar* localName, const xmlChar* prefix, int namespaces,
                      const xmlChar** namespaceList, int attributes, const xmlChar** attributeList);
    void endElement();
    void append(const xmlChar* text, int length) {
        mText.append(reinterpret_cast<const char*>(text), std::size_t(std::max(length, 0)));
    }
    // Gives the gathered text to the current element when it is more than white space.
    void endText();
    void fail() {
        mFailed = true;
        xmlStopParser(mContext);
    }
    std::string_view qualified(std::string& buffer, const xmlChar* prefix, const xmlChar* name);
    std::string_view attributeValue(const xmlChar* value, const xmlChar* end);

    XmlFile::Item* mCurrent;
    xmlParserCtxtPtr mContext;
    // Open elements that are not empty: the ancestors of the next element.
    int mDepth = 0;
    bool mFailed = false;
    // The next end belongs to an empty element already ended at its start.
    bool mEndedEmpty = false;
    // The text gathered since the last other event.
    std::string mText;
    std::string mName;
    std::vector<std::string> mNames;
    std::vector<std::string> mValues;
    std::vector<std::pair<std::string_view, std::string_view>> mAttributes;
};

std::string_view SaxLoad::qualified(std::string& buffer, const xmlChar* prefix, const xmlChar* name) {
    if (prefix == nullptr)
        return View(name);
    buffer.assign(View(prefix));
    buffer += ':';
    buffer += View(name);
    return buffer;
}

// libxml2 hands values without '&' as they stand. A value with one holds "&#38;" for each
// '&' it means, and "&name;" for each reference to an entity of the document's type
// definition, which is left out (never expanded): one pass over the value.
std::string_view SaxLoad::attributeValue(const xmlChar* value, const xmlChar* end) {
    const std::string_view raw = View(value, end);
    if (raw.find('&') == std::string_view::npos)
        return raw;
    std::string& decoded = mValues.emplace_back();
    decoded.reserve(raw.size());
    std::size_t at = 0;
    while (at < raw.size()) {
        const std::size_t reference = raw.find('&', at);
        decoded += raw.substr(at, reference - at);
        if (reference == std::string_view::npos)
            break;
        if (raw.substr(reference).starts_with(kAmpersandReference)) {
            decoded += '&';
            at = reference + kAmpersandReference.size();
        } else {
            at = raw.find(';', reference);
            if (at != std::string_view::npos)
                ++at;
        }
    }
    return decoded;
}

void SaxLoad::startElement(const xmlChar* localName, const xmlChar* prefix, int namespaces,
                           const xmlChar** namespaceList, int attributes,
                           const xmlChar** attributeList) {
    endText();
    // The names and values must stay put while the list refers to them.
    const auto count = std::size_t(std::max(namespaces, 0) + std::max(attributes, 0));
    mAttributes.clear();
    mNames.clear();
    mValues.clear();
    mNames.reserve(count);
    mValues.reserve(count);
    for (int i = 0; i < namespaces; ++i) {
        const xmlChar* const* pair = namespaceList + std::ptrdiff_t(i) * 2;
        const std::string_view name =
            pair[0] != nullptr ? qualified(mNames.emplace_back(), BAD_CAST kNamespaceAttribute, pair[0])
                               : std::string_view(kNamespaceAttribute);
        mAttributes.emplace_back(name, View(pair[1]));
    }
    for (int i = 0; i < attributes; ++i) {
        const xmlChar* const* fields = attributeList + std::ptrdiff_t(i) * kAttributeFields;
        const std::string_view name =
            fields[1] != nullptr ? qualified(mNames.emplace_back(), fields[1], fields[0]) : View(fields[0]);
        mAttributes.emplace_back(name, attributeValue(fields[3], fields[4]));
    }
    XmlFile::Tag tag;
    tag.name = qualified(mName, prefix, localName);
    tag.attributes = mAttributes;
    tag.depth = static_cast<SInt32>(mDepth + (mAttributes.empty() ? 0 : 1));
    // libxml2 reports the start before it steps over the tag's closing "/>" or ">".
    const xmlChar* at = mContext->input->cur;
    const bool empty = at != nullptr && at[0] == '/' && at[1] == '>';
    XmlFile::Item* child = mCurrent->startTag(tag);
    if (empty) {
        child->endTag();
        mEndedEmpty = true;
    } else if (++mDepth <= XmlFile::kMaxDepth) {
        mCurrent = child;
    } else {
        fail();
    }
}

void SaxLoad::endElement() {
    endText();
    if (mEndedEmpty) {
        mEndedEmpty = false;
        return;
    }
    mCurrent = mCurrent->endTag();
    --mDepth;
    if (mCurrent == nullptr)
        fail();
}

void SaxLoad::endText() {
    if (mText.empty())
        return;
    if (!std::all_of(mText.begin(), mText.end(), [](char c) { return IsBlank(c); }))
        mCurrent->put(mText);
    mText.clear();
}

void SaxLoad::Install(xmlSAXHandler& handler) {
    // Everything else (the document's type definition and its entities) stays libxml2's.
    xmlSAXVersion(&handler, 2);
    handler.serror = IgnoreError;
    handler.error = nullptr;
    handler.warning = nullptr;
    handler.startElementNs = [](void* context, const xmlChar* localName, const xmlChar* prefix,
                                const xmlChar* uri, int namespaces, const xmlChar** namespaceList,
                                int attributes, int defaulted, const xmlChar** attributeList) {
        if (SaxLoad* load = Of(context))
            load->startElement(localName, prefix, namespaces, namespaceList, attributes, attributeList);
        else
            xmlSAX2StartElementNs(context, localName, prefix, uri, namespaces, namespaceList,
                                  attributes, defaulted, attributeList);
    };
    handler.endElementNs = [](void* context, const xmlChar* localName, const xmlChar* prefix,
                              const xmlChar* uri) {
        if (SaxLoad* load = Of(context))
            load->endElement();
        else
            xmlSAX2EndElementNs(context, localName, prefix, uri);
    };
    handler.characters = [](void* context, const xmlChar* text, int length) {
        if (SaxLoad* load = Of(context))
            load->append(text, length);
        else
            xmlSAX2Characters(context, text, length);
    };
    // CDATA sections, comments, processing instructions and entity references end a text
    // node and give none themselves.
    handler.cdataBlock = [](void* context, const xmlChar* text, int length) {
        if (!EndText(context))
            xmlSAX2CDataBlock(context, text, length);
    };
    handler.comment = [](void* context, const xmlChar* text) {
        if (!EndText(context))
            xmlSAX2Comment(context, text);
    };
    handler.processingInstruction = [](void* context, const xmlChar* target, const xmlChar* data) {
        if (!EndText(context))
            xmlSAX2ProcessingInstruction(context, target, data);
    };
    handler.reference = [](void* context, const xmlChar* name) {
        if (!EndText(context))
            xmlSAX2Reference(context, name);
    };
}

// The file as libxml2's input, read piece by piece as the parser asks: no copy of the
// whole file is ever held.
struct FileSource {
    std::unique_ptr<CDataFork> fork;
    SInt64 position = 0;

    static int Read(void* context, char* buffer, int size) {
        auto& source = *static_cast<FileSource*>(context);
        SInt32 done = 0;
        if (size < 0 || source.fork->ReadAt(source.position, buffer, size, done) != noErr)
            return -1;
        source.position += done;
        return done;
    }
};

} // namespace

SInt32 XmlFile::loadFromXml(const char* path) {
    if (path == nullptr)
        return 0;
    deleteTree();
    mRoot = createRootItem();
    // Regular files only: a named pipe or a device would block the read.
    FileSource source;
    SInt64 size = 0;
    if (CDataFork::Open(path, false, false, source.fork) != noErr || source.fork->GetSize(size) != noErr ||
        size > kMaxFileBytes)
        return 0;
    xmlParserCtxtPtr context = xmlCreateIOParserCtxt(nullptr, nullptr, FileSource::Read, nullptr,
                                                     &source, XML_CHAR_ENCODING_NONE);
    if (context == nullptr)
        return 0;
    SaxLoad load(mRoot, context);
    SaxLoad::Install(*context->sax);
    context->_private = &load;
    xmlCtxtUseOptions(context, kParseOptions);
    const bool parsed = xmlParseDocument(context) == 0 && context->wellFormed != 0;
    xmlFreeDoc(context->myDoc);
    context->myDoc = nullptr;
    xmlFreeParserCtxt(context);
    return parsed && !load.failed() ? 1 : 0;
}
