// Building pane trees from window layouts.
#include "platform/ui/UReanimator.h"

#include "platform/bundle/AppBundle.h"
#include "platform/ui/LBroadcaster.h"
#include "platform/ui/LControl.h"
#include "platform/ui/LListener.h"
#include "platform/ui/LStreamImpl.h"
#include "platform/ui/LWindow.h"
#include "platform/ui/URegistrar.h"
#include "platform/ui/WindowPlacement.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Turns JSON layouts into live panes. The text is read with a size limit and parsed, then Builder
// walks the records, has the creator registered for each class code make the pane, and puts
// children into their view. Listener ids are linked in a second pass, once the whole tree exists.
// Layout errors travel as LayoutError up to the entry points, which turn them into null or false
// and leave the reason in one shared text. A window gets its commander and is finished only after
// its layout has passed every check here.
std::string& ErrorText() {
    static std::string text;
    return text;
}

// Gives a code as quoted characters when all four bytes are printable, otherwise as a signed
// number: 0x4D61696E becomes 'Main', 128 stays 128 and 0xFFFFFFFF becomes -1.
std::string CodeText(FourCharCode code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = char((code >> shift) & 0xFF);
        if (c < ' ' || c > '~') return std::to_string(SInt32(code));
        text += c;
    }
    return "'" + text + "'";
}

// A pane's listener ids, kept until the tree is complete because a listener may come later in the
// layout than its broadcaster. The pane pointer owns nothing and is good only while the tree being
// built lives.
struct PendingListeners {
    LPane* broadcaster;
    std::vector<FourCharCode> ids;
    std::string where;
};

// One build: the file's name, the pane count and the listener lists to resolve at the end.
class Builder {
public:
    explicit Builder(std::string file) : mFile(std::move(file)) {}

    // Builds a pane and, by recursion, everything below it. Both limits are tested before the
    // record is used, so an oversized layout stops early; a depth or count equal to its limit
    // still passes. Until it is returned the pane belongs to a unique_ptr, so an error further
    // down deletes what was built of it.
    std::unique_ptr<LPane> Build(const QJsonValue& value, int depth, const std::string& path) {
        if (depth > UReanimator::kMaxDepth) Throw(path, "panes nested deeper than " + std::to_string(UReanimator::kMaxDepth));
        if (++mPaneCount > UReanimator::kMaxPanes) Throw(path, "more than " + std::to_string(UReanimator::kMaxPanes) + " panes");
        if (!value.isObject()) Throw(path, "a pane record is not an object");
        LStream stream(RecordOf(value, path));
        const ClassIDT classID = stream.ReadCode("class", 0);
        // ReadCode has already answered 0 for a missing field; this test reports that case as
        // missing rather than as an unregistered class.
        if (!stream.Has("class")) stream.Fail("class", "missing");
        const ClassCreatorFunc creator = URegistrar::FindCreator(classID);
        if (creator == nullptr) stream.Fail("class", "class " + CodeText(classID) + " is not registered");
        const std::string paneName = path + " " + CodeText(classID) + " id " + CodeText(stream.ReadCode("id", 0));
        // From here errors name the pane by class and id as well, and children extend the text, as
        // in: window 'Main' id 128 > pane 2.
        stream.Internals().pane = paneName;
        std::unique_ptr<LPane> pane(creator(&stream));
        const QJsonValue panes = stream.Internals().record.value(QLatin1String("panes"));
        if (!panes.isUndefined()) {
            auto* view = dynamic_cast<LView*>(pane.get());
            if (view == nullptr) stream.Fail("panes", "only views hold panes");
            if (!panes.isArray()) stream.Fail("panes", "not an array");
            int index = 0;
            for (const QJsonValue& child : panes.toArray()) {
                std::unique_ptr<LPane> sub = Build(child, depth + 1, paneName + " > pane " + std::to_string(++index));
                // The child is complete, with its own panes and attachments, before it enters the
                // view. Release hands it over, so the view and the unique_ptr never both own it.
                sub.release()->PutInside(view);
            }
        }
        if (stream.Has("listeners")) mListeners.push_back({pane.get(), stream.ReadCodes("listeners"), paneName});
        const QJsonValue attachments = stream.Internals().record.value(QLatin1String("attachments"));
        if (!attachments.isUndefined()) AddAttachments(attachments, *pane, paneName);
        return pane;
    }

    // The attachments of a pane record, each built by its registered class.
    void AddAttachments(const QJsonValue& list, LPane& host, const std::string& paneName) {
        if (!list.isArray()) Throw(paneName, "field \"attachments\": not an array");
        int index = 0;
        for (const QJsonValue& value : list.toArray()) {
            const std::string where = paneName + " > attachment " + std::to_string(++index);
            // Attachments count against the same limit as panes, over the whole build.
            if (++mPaneCount > UReanimator::kMaxPanes) Throw(where, "more than " + std::to_string(UReanimator::kMaxPanes) + " panes");
            if (!value.isObject()) Throw(where, "an attachment record is not an object");
            LStream stream(RecordOf(value, where));
            const ClassIDT classID = stream.ReadCode("class", 0);
            const AttachmentCreatorFunc creator = URegistrar::FindAttachmentCreator(classID);
            if (creator == nullptr) stream.Fail("class", "attachment class " + CodeText(classID) + " is not registered");
            host.AddAttachment(creator(&stream));
        }
    }

    // Needs every pane of the build to be reachable from root, so it runs after the tree is put
    // together. When panes are added to an existing view, that view is the root and the ids are
    // looked up from there.
    void ResolveListeners(LView* root) {
        for (const PendingListeners& pending : mListeners) {
            auto* broadcaster = dynamic_cast<LBroadcaster*>(pending.broadcaster);
            if (broadcaster == nullptr) Throw(pending.where, "field \"listeners\": the pane broadcasts nothing");
            for (FourCharCode id : pending.ids) {
                auto* listener = dynamic_cast<LListener*>(root->FindPaneByID(PaneIDT(id)));
                // The cast of a null pointer is null, so an id that is not found and a pane that
                // cannot listen end in the same error.
                if (listener == nullptr) {
                    Throw(pending.where, "field \"listeners\": no listening pane " + CodeText(id));
                }
                broadcaster->AddListener(listener);
            }
        }
    }

    [[noreturn]] void Throw(const std::string& where, const std::string& reason) const {
        throw LayoutError(mFile + ", " + where + ": " + reason);
    }

private:
    // Packs a record with the file name and location that error messages need. toObject turns
    // anything but an object into an empty one, so callers test isObject first.
    std::unique_ptr<LStream::Impl> RecordOf(const QJsonValue& value, const std::string& where) const {
        auto impl = std::make_unique<LStream::Impl>();
        impl->record = value.toObject();
        impl->file = mFile;
        impl->pane = where;
        return impl;
    }

    std::string mFile;
    size_t mPaneCount = 0;
    std::vector<PendingListeners> mListeners;
};

QJsonObject ParseLayout(const std::string& bytes, const std::string& fileName) {
    if (bytes.size() > UReanimator::kMaxLayoutBytes) throw LayoutError(fileName + ": layout too large");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &error);
    if (document.isNull()) {
        throw LayoutError(fileName + ": not JSON at byte " + std::to_string(error.offset) + " (" +
                          error.errorString().toStdString() + ")");
    }
    if (!document.isObject()) throw LayoutError(fileName + ": the layout is not an object");
    return document.object();
}

// Where the window comes up: "frame" (the default) at its frame, "parent" centred over the
// window it concerns, its frame giving only its size.
bool OverParent(const QJsonObject& layout, const std::string& fileName) {
    const QJsonValue position = layout.value(QLatin1String("position"));
    if (position.isUndefined() || position.toString() == QLatin1String("frame")) return false;
    if (position.toString() == QLatin1String("parent")) return true;
    // A position that is not a string lands here too, because toString gives an empty string for
    // it.
    throw LayoutError(fileName + ", window: field \"position\": not \"frame\" or \"parent\"");
}

bool ReadLayoutFile(ResIDT layoutID, std::string& bytes, std::string& fileName) {
    // Set before anything can fail, since callers name the file in their error report.
    fileName = "layouts/" + std::to_string(layoutID) + ".json";
    const std::string path = AppBundle::FindResourceFile("layouts", std::to_string(layoutID) + ".json");
    QFile file(QString::fromStdString(path));
    if (path.empty() || !file.open(QIODevice::ReadOnly)) return false;
    // Asks for one byte more than the limit: a file of exactly the limit passes ParseLayout, and a
    // longer one is refused there without being loaded whole.
    const QByteArray data = file.read(qint64(UReanimator::kMaxLayoutBytes) + 1);
    bytes.assign(data.constData(), size_t(data.size()));
    return true;
}

void Report(const std::string& error) {
    ErrorText() = error;
    std::fprintf(stderr, "vantorel: window layout %s\n", error.c_str());
}

} // namespace

// Refers to the shared text, which the next read or build changes; copy it to keep it.
const std::string& UReanimator::LastError() {
    return ErrorText();
}

LWindow* UReanimator::ReadWindowFrom(const std::string& bytes, const std::string& fileName,
                                     LCommander* superCommander) {
    ErrorText().clear();
    try {
        Builder builder(fileName);
        const QJsonObject layout = ParseLayout(bytes, fileName);
        std::unique_ptr<LPane> root = builder.Build(layout, 0, "window");
        auto* window = dynamic_cast<LWindow*>(root.get());
        if (window == nullptr) throw LayoutError(fileName + ": the outermost record is no window");
        builder.ResolveListeners(window);
        // Read while root still owns the tree, so that a bad position, like a bad listener,
        // deletes the window instead of leaving it half set up.
        const bool overParent = OverParent(layout, fileName);
        root.release();
        if (superCommander == nullptr) superCommander = LCommander::GetDefaultCommander();
        // The commander is in place before FinishCreate runs, and the window is placed over its
        // parent only after that.
        window->SetSuperCommander(superCommander);
        window->FinishCreate();
        if (overParent) PlaceOverFrontWindow(window);
        return window;
    } catch (const LayoutError& error) {
        Report(error.what());
    }
    return nullptr;
}

LWindow* UReanimator::ReadWindowUnderDefault(ResIDT layoutID, LCommander* superCommander) {
    LCommander* previous = LCommander::GetDefaultCommander();
    // Whatever asks for the default commander during the build gets this one; the previous default
    // is put back whether or not the window was built.
    LCommander::SetDefaultCommander(superCommander);
    LWindow* built = ReadWindow(layoutID, superCommander);
    LCommander::SetDefaultCommander(previous);
    return built;
}

void UReanimator::DeleteWindow(LWindow* window) {
    delete window;
}

LWindow* UReanimator::ReadWindow(ResIDT layoutID, LCommander* superCommander) {
    std::string bytes;
    std::string fileName;
    if (!ReadLayoutFile(layoutID, bytes, fileName)) {
        Report(fileName + ": no such layout");
        return nullptr;
    }
    LWindow* window = ReadWindowFrom(bytes, fileName, superCommander);
    // Set after FinishCreate has run, so code called from there cannot rely on the layout id yet.
    if (window != nullptr) window->mLayoutID = layoutID;
    return window;
}

void UReanimator::LinkListenerToControls(LListener* listener, LView* view) {
    if (listener == nullptr || view == nullptr) return;
    for (LPane* pane : view->GetSubPanes()) {
        // Two separate tests, because a control may also be a view: it gets the listener and its
        // own subpanes are searched as well.
        if (auto* control = dynamic_cast<LControl*>(pane)) control->AddListener(listener);
        if (auto* sub = dynamic_cast<LView*>(pane)) LinkListenerToControls(listener, sub);
    }
}

// A layout parsed once and only read afterwards, so panes can be built from it repeatedly without
// opening the file again.
class UReanimator::ParsedLayout {
public:
    QJsonObject tree;
    std::string fileName;
};

// Checks only that the file is a JSON object within the size limit; faults in the pane records
// show up when they are built.
std::shared_ptr<const UReanimator::ParsedLayout> UReanimator::ParseLayoutFile(ResIDT layoutID) {
    std::string bytes;
    auto layout = std::make_shared<ParsedLayout>();
    ErrorText().clear();
    if (!ReadLayoutFile(layoutID, bytes, layout->fileName)) {
        Report(layout->fileName + ": no such layout");
        return nullptr;
    }
    try {
        layout->tree = ParseLayout(bytes, layout->fileName);
    } catch (const LayoutError& error) {
        Report(error.what());
        return nullptr;
    }
    return layout;
}

Boolean UReanimator::ReadPanesInto(ResIDT layoutID, LView* view) {
    if (view == nullptr) {
        ErrorText().clear();
        Report("no view to build into");
        return false;
    }
    std::shared_ptr<const ParsedLayout> layout = ParseLayoutFile(layoutID);
    return layout != nullptr && BuildPanesInto(*layout, view);
}

// Works in two steps: all panes are built outside the view first, so an error in a record leaves
// the view untouched. Only then do they go in, in layout order. A layout without a panes array
// adds nothing and succeeds.
Boolean UReanimator::BuildPanesInto(const ParsedLayout& layout, LView* view) {
    ErrorText().clear();
    if (view == nullptr) return false;
    std::vector<LPane*> added;
    try {
        Builder builder(layout.fileName);
        std::vector<std::unique_ptr<LPane>> built;
        int index = 0;
        for (const QJsonValue& child : layout.tree.value(QLatin1String("panes")).toArray()) {
            // Depth 1, as for panes directly inside a window, so nesting is limited alike in both
            // kinds of build.
            built.push_back(builder.Build(child, 1, "pane " + std::to_string(++index)));
        }
        for (auto& pane : built) {
            // Noted before the unique_ptr lets go: linking listeners can still fail once the panes
            // are in the view, and the handler finds them by this list.
            added.push_back(pane.get());
            pane.release()->PutInside(view);
        }
        builder.ResolveListeners(view);
        return true;
    } catch (const LayoutError& error) {
        // Nothing of a failed layout stays in the view.
        for (LPane* pane : added) delete pane;
        Report(error.what());
    }
    return false;
}

// After a null result, LastLayoutError gives the reason.
LWindow* LWindow::CreateWindow(ResIDT layoutID, LCommander* superCommander) {
    return UReanimator::ReadWindow(layoutID, superCommander);
}

const std::string& LWindow::LastLayoutError() {
    return UReanimator::LastError();
}
