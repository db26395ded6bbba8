// Static texts, edit fields and text-edit views.
#include "platform/ui/LStaticText.h"

#include "platform/ui/LStream.h"
#include "platform/ui/TextTraits.h"
#include "platform/ui/WidgetText.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <cstdlib>
#include <limits>

namespace {

// A Str255 has a single length byte, so 255 bytes is the most a descriptor can carry. A longer
// layout text makes ReadText throw; it is not cut.
constexpr size_t kMaxDescriptorBytes = 255;
constexpr int kMaxFieldChars = 255;

} // namespace

// Builds the label without a layout record. The frame's sides give location and size, so left 10
// and right 110 make a width of 100. No text traits are applied, and mTraitsID stays 0.
LStaticText::LStaticText(const Rect& frame, const std::string& text) : mLabel(new QLabel) {
    mFrameLocation = SPoint32{frame.left, frame.top};
    mFrameSize = SDimension16{SInt16(frame.right - frame.left), SInt16(frame.bottom - frame.top)};
    mLabel->setText(QString::fromStdString(text));
    AdoptWidget(mLabel);
}

LStaticText::LStaticText(LStream* stream) : LControl(stream), mLabel(new QLabel) {
    // Texts show as they are: "%" and "<" are no markup.
    mLabel->setTextFormat(Qt::PlainText);
    mLabel->setWordWrap(true);
    mLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mLabel->setText(QString::fromStdString(stream->ReadText("text", "", kMaxDescriptorBytes)));
    // A missing "traits" gives 0; a value below 0 or above 32767 throws.
    mTraitsID = ResIDT(stream->ReadNumber("traits", 0, 0, std::numeric_limits<SInt16>::max()));
    ApplyTextTraits(stream, mLabel);
    // Clicks on a static text go to the pane.
    mLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    AdoptWidget(mLabel);
}

namespace {

// Passes a press on the label to its pane as a click.
class ClickForwarder : public QObject {
public:
    // The label is passed as QObject parent, so the filter is deleted together with it.
    ClickForwarder(LPane* pane, QObject* parent) : QObject(parent), mPane(pane) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        const auto* press = static_cast<QMouseEvent*>(event);
        SMouseDownEvent click;
        const SPoint32 origin = mPane->PortFrameOrigin();
        // The press position is relative to the label, so the pane's origin is added to get port
        // coordinates. Point takes v first: origin h 100, v 40 and a press at x 5, y 3 give
        // Point{43, 105}.
        click.wherePort = Point{SInt16(origin.v + press->position().y()), SInt16(origin.h + press->position().x())};
        click.macEvent.what = mouseDown;
        mPane->Click(click);
        // Returning true ends the event here, so the label does not handle the press as well.
        return true;
    }

private:
    LPane* mPane;
};

} // namespace

void LStaticText::ShowLinkCursor() {
    // The layout constructor made the label transparent for the mouse. While that holds, the label
    // gets no mouse events, so neither the cursor nor the filter would work.
    mLabel->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    mLabel->setCursor(Qt::PointingHandCursor);
    mLabel->installEventFilter(new ClickForwarder(this, mLabel));
}

bool LStaticText::SetTextTraitsID(ResIDT id) {
    std::string error;
    if (!ApplyTextTraitsID(id, mLabel, error)) return false;
    // The id is stored only after the traits were applied, so a failed call leaves GetTextTraitsID
    // at the earlier id.
    mTraitsID = id;
    return true;
}

StringPtr LStaticText::GetDescriptor(Str255 outText) const {
    PascalOfQString(mLabel->text(), outText);
    return outText;
}

void LStaticText::SetDescriptor(ConstStringPtr text) {
    mLabel->setText(QStringOfPascal(text));
}

LEditText::LEditText(LStream* stream) : LControl(stream), mField(new QLineEdit) {
    // The limit counts characters and must lie in 1 to 255. The field cuts a longer text itself:
    // with maxChars 4, "abcdef" shows as "abcd".
    mField->setMaxLength(stream->ReadNumber("maxChars", kMaxFieldChars, 1, kMaxFieldChars));
    mField->setText(QString::fromStdString(stream->ReadText("text", "", kMaxDescriptorBytes)));
    ApplyTextTraits(stream, mField);
    // Qt sends textEdited only for edits by the user, so SetDescriptor and SetValue change the
    // text without a broadcast.
    QObject::connect(mField, &QLineEdit::textEdited, [this] { BroadcastValueMessage(); });
    AdoptWidget(mField);
}

StringPtr LEditText::GetDescriptor(Str255 outText) const {
    PascalOfQString(mField->text(), outText);
    return outText;
}

void LEditText::SetDescriptor(ConstStringPtr text) {
    mField->setText(QStringOfPascal(text));
}

SInt32 LEditText::GetValue() const {
    // strtol stops at the first character that is no digit: "12 px" gives 12, while an empty text
    // or "abc" gives 0.
    return SInt32(std::strtol(mField->text().toStdString().c_str(), nullptr, 10));
}

void LEditText::SetValue(SInt32 value) {
    mField->setText(QString::number(value));
}

void LEditText::SelectAll() {
    mField->selectAll();
}

void LEditText::TakeKeyboardFocus() {
    mField->setFocus(Qt::OtherFocusReason);
    // Qt selects a line edit's text by itself on Tab focus but not for OtherFocusReason, hence the
    // explicit selection.
    mField->selectAll();
}

LTextEditView::LTextEditView(LStream* stream) : LControl(stream), mEditor(new QPlainTextEdit) {
    mEditor->setPlainText(QString::fromStdString(stream->ReadText("text")));
    ApplyTextTraits(stream, mEditor);
    AdoptWidget(mEditor);
}

std::string LTextEditView::GetText() const {
    return mEditor->toPlainText().toStdString();
}

void LTextEditView::SetTextPtr(const char* text, SInt32 length) {
    // fromUtf8 takes a negative length to mean "up to the null byte", so lengths below 1 become 0
    // and empty the view.
    mEditor->setPlainText(QString::fromUtf8(text, length > 0 ? length : 0));
}

StringPtr LTextEditView::GetDescriptor(Str255 outText) const {
    PascalOfQString(mEditor->toPlainText(), outText);
    return outText;
}

void LTextEditView::SetDescriptor(ConstStringPtr text) {
    mEditor->setPlainText(QStringOfPascal(text));
}
