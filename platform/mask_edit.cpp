// SPDX-License-Identifier: MIT
#include "platform/mask_edit.h"

#include "platform/text_accessible.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>

namespace platform {

namespace {

constexpr char kInvalidInput[] = "Invalid input value.  Use escape key to abandon changes";

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Qt's masks promise ASCII digits but take any Unicode number ("٣", "５",
// "²"), which no rate reading understands. Typing is refused in
// keyPressEvent; this refuses the same characters however else they come
// (pasted, dropped): Qt undoes an edit its validator calls invalid.
class AsciiDigitsOnly : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        const bool foreignDigit =
            std::any_of(input.cbegin(), input.cend(), [](QChar c) { return c.isNumber() && !isAsciiDigit(c); });
        return foreignDigit ? Invalid : Acceptable;
    }
};

// The field's mask as QLineEdit reads it: digit positions and literals.
struct ParsedMask {
    QString literals; // per shown position: the literal, or a null QChar for a digit
    QChar blank = u' ';

    explicit ParsedMask(const QString& qtMask)
    {
        const qsizetype semicolon = qtMask.indexOf(u';');
        if (semicolon >= 0 && semicolon + 1 < qtMask.size())
            blank = qtMask.at(semicolon + 1);
        bool escaped = false;
        for (const QChar c : QStringView(qtMask).left(semicolon)) {
            if (escaped || c != u'\\')
                literals += !escaped && (c == u'0' || c == u'9') ? QChar() : c;
            escaped = !escaped && c == u'\\';
        }
    }

    bool isDigit(qsizetype i) const { return i < literals.size() && literals.at(i).isNull(); }

    // Whether typing key at position from is taken: QLineEdit puts a digit in
    // the next digit position, and jumps to a later literal equal to the key.
    bool takes(QChar key, qsizetype from) const
    {
        if (key == blank)
            return false;
        for (qsizetype i = from; i < literals.size(); ++i) {
            if (isDigit(i) ? isAsciiDigit(key) : literals.at(i) == key)
                return true;
        }
        return false;
    }
};

// A mouse press that moved the focus out of an incomplete field: once the
// error has been shown, the press has ended there, and the widget pressed
// does not get it. QApplication gives the focus before it delivers the press,
// so this filter, installed meanwhile, meets that very press next.
class PressRefusal : public QObject {
public:
    PressRefusal()
    {
        qApp->installEventFilter(this);
        // Should no press follow after all, nothing later is refused.
        deleteLater();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        qApp->removeEventFilter(this);
        return true;
    }
};

// What a screen reader is told of the field: the text as shown, point and
// blanks included ("16_.3__"), with every offset, the caret's among them, a
// position on screen. Qt's own interface for line edits gives text(), which
// drops the blanks and so the positions the invalid-input error asks the
// user to fill ("16.3"). Editing through it (a screen reader's "set text",
// insert or delete) goes through the mask as typing does, and counts as the
// user's change.
class MaskEditAccessible : public TextAccessible {
public:
    explicit MaskEditAccessible(MaskEdit* edit)
        : TextAccessible(edit)
    {}

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return edit()->displayText();
        return QAccessibleWidget::text(type);
    }

    void setText(QAccessible::Text type, const QString& text) override
    {
        if (type != QAccessible::Value) {
            QAccessibleWidget::setText(type, text);
            return;
        }
        replaceText(0, characterCount(), text);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return edit()->displayText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->displayText().size()); }

    // Where a character is drawn, on the screen. The field's six digits fit
    // it, so its text never scrolls: it starts where the style puts a line
    // edit's contents, 2 pixels in.
    QRect characterRect(int offset) const override
    {
        const QString shown = edit()->displayText();
        if (offset < 0 || offset >= shown.size())
            return {};
        QStyleOptionFrame option;
        option.initFrom(edit());
        option.rect = edit()->contentsRect();
        option.lineWidth =
            edit()->hasFrame() ? edit()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit()) : 0;
        option.state |= QStyle::State_Sunken;
        const QRect contents = edit()
                                   ->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, edit())
                                   .marginsRemoved(edit()->textMargins());
        const QFontMetrics metrics = edit()->fontMetrics();
        const QRect character(contents.left() + 2 + metrics.horizontalAdvance(shown.left(offset)),
                              contents.top() + (contents.height() - metrics.height() + 1) / 2,
                              metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        return QRect(edit()->mapToGlobal(character.topLeft()), character.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int) override { edit()->setCursorPosition(startIndex); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

    // QAccessibleEditableTextInterface: a blanked position keeps its place,
    // as with Delete.
    void deleteText(int startOffset, int endOffset) override
    {
        edit()->setSelection(startOffset, endOffset - startOffset);
        edit()->del();
    }
    void insertText(int offset, const QString& text) override
    {
        if (!takes(text))
            return;
        edit()->setCursorPosition(offset);
        edit()->insert(text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (!takes(text))
            return;
        edit()->setSelection(startOffset, endOffset - startOffset);
        edit()->insert(text);
    }

private:
    // As with typing, a character the mask refuses beeps and changes
    // nothing: only ASCII digits and the mask's literals are taken.
    bool takes(const QString& text) const
    {
        const ParsedMask mask(edit()->inputMask());
        const bool taken = std::all_of(text.cbegin(), text.cend(), [&mask](QChar c) {
            return isAsciiDigit(c) || (c != mask.blank && mask.literals.contains(c));
        });
        if (!taken)
            QApplication::beep();
        return taken;
    }

    MaskEdit* edit() const { return static_cast<MaskEdit*>(widget()); }
};

QAccessibleInterface* maskEditInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(MaskEdit::staticMetaObject.className()) && object && object->isWidgetType())
        return new MaskEditAccessible(static_cast<MaskEdit*>(object));
    return nullptr;
}

} // namespace

MaskEdit::MaskEdit(QWidget* parent)
    : QLineEdit(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(maskEditInterface);
        return true;
    }();
    Q_UNUSED(accessible);
    setValidator(new AsciiDigitsOnly(this));
    connect(this, &QLineEdit::textChanged, this, [this] {
        // QLineEdit reports a literal typed ahead of it as a change, though
        // it only moves the cursor.
        if (onlyMovingCursor)
            return;
        emit changed();
    });
}

QString MaskEdit::strippedText() const
{
    const QString shown = displayText();
    const ParsedMask mask(inputMask());
    if (mask.literals.isEmpty())
        return shown;
    QString stripped;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (mask.isDigit(i))
            stripped += shown.at(i);
    }
    while (stripped.endsWith(mask.blank))
        stripped.chop(1);
    stripped.replace(mask.blank, u' ');
    return stripped;
}

int MaskEdit::firstEmptyPosition() const
{
    const QString shown = displayText();
    const ParsedMask mask(inputMask());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (mask.isDigit(i) && shown.at(i) == mask.blank)
            return int(i);
    }
    return -1;
}

bool MaskEdit::validateEdit()
{
    const int empty = firstEmptyPosition();
    if (empty < 0)
        return true;
    QApplication::beep();
    if (!hasFocus()) {
        reentering = true;
        setFocus(Qt::OtherFocusReason);
        reentering = false;
        entered = true;
    }
    setCursorPosition(empty);
    emit invalidInput(QLatin1String(kInvalidInput));
    return false;
}

void MaskEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        if (isModified()) {
            setText(entryText);
            selectAll();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isModified() && !validateEdit()) {
            event->accept();
            return;
        }
        break;
    default: break;
    }

    // QLineEdit drops a character its mask refuses without a sound, and even
    // blanks the selection first; a refused character leaves the text alone.
    const QString text = event->text();
    const bool typed = !text.isEmpty() && text.at(0).isPrint()
                       && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed && !inputMask().isEmpty()) {
        const ParsedMask mask(inputMask());
        const int from = hasSelectedText() ? selectionStart() : cursorPosition();
        if (!mask.takes(text.at(0), from)) {
            QApplication::beep();
            event->accept();
            return;
        }
        onlyMovingCursor = !hasSelectedText() && !isAsciiDigit(text.at(0));
    }
    QLineEdit::keyPressEvent(event);
    onlyMovingCursor = false;
}

void MaskEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The focus coming back from a message box or another application, or
    // taken back by validateEdit(), does not enter the field anew.
    if (reentering || entered)
        return;
    entered = true;
    entryText = displayText();
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void MaskEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason: // a message box or another window took the focus
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason: return;
    default: break;
    }
    if (reentering)
        return;
    entered = false;
    if (isModified() && !validateEdit() && event->reason() == Qt::MouseFocusReason)
        new PressRefusal;
}

} // namespace platform
