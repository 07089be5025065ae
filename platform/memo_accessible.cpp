// SPDX-License-Identifier: MIT
#include "platform/memo_accessible.h"

#include "platform/text_accessible.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QMap>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// A memo as Qt's own interface reads it, with true places (see the header).
class MemoAccessible : public TextAccessible {
public:
    // memo() casts the widget back to QPlainTextEdit without a check, so this constructor's
    // parameter type is what makes that cast valid.
    explicit MemoAccessible(QPlainTextEdit* memo)
        : TextAccessible(memo)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State state = TextAccessible::state();
        state.multiLine = true;
        return state;
    }

    QString text(QAccessible::Text type) const override
    {
        // Paragraphs are joined by one newline each, so an offset into this string is also a
        // cursor position in the document.
        if (type == QAccessible::Value)
            return memo()->toPlainText();
        return QAccessibleWidget::text(type);
    }

    void setText(QAccessible::Text type, const QString& text) override
    {
        if (type != QAccessible::Value) {
            QAccessibleWidget::setText(type, text);
            return;
        }
        // A read-only memo silently keeps its text. setPlainText() replaces the whole document,
        // and the undo history goes with it.
        if (!memo()->isReadOnly())
            memo()->setPlainText(text);
    }

    // QAccessibleTextInterface: where things are.

    QRect characterRect(int offset) const override
    {
        const QTextBlock block = memo()->document()->findBlock(offset);
        // The position after the last character is a valid caret place but holds no character, so
        // it gets an empty rectangle, as does every offset in an empty memo.
        if (!block.isValid() || offset >= characterCount())
            return {};
        const int inBlock = offset - block.position();
        // The block must be laid out before its lines are asked for: a layout without lines
        // returns an invalid line.
        const QTextLine line = laidOut(block)->lineForTextPosition(inBlock);
        if (!line.isValid())
            return {};
        // From the caret before the character to the caret after it on the
        // same line; where there is none (a paragraph's end), the font gives
        // its advance.
        const qreal from = line.cursorToX(inBlock);
        qreal to = line.cursorToX(inBlock + 1);
        // cursorToX() stops at the line's end, so a paragraph break would come out with no width.
        // In a one-line paragraph "ab" the break is at 2, and 3 is past the line's end at 0 + 2,
        // so the font's advance is used.
        if (inBlock + 1 > line.textStart() + line.textLength() || to == from)
            to = from + QFontMetricsF(memo()->document()->defaultFont()).horizontalAdvance(text(offset, offset + 1));
        // The line's coordinates are relative to its block's layout, so the block's place is added
        // to reach the viewport. In right-to-left text the caret after a character lies to its
        // left, hence the minimum and the absolute width.
        const QPointF origin = blockOrigin(block);
        const QRectF inViewport(origin.x() + std::min(from, to), origin.y() + line.y(), std::abs(to - from),
                                line.height());
        // Rounds outwards, so no part of the character is cut: 10.3 to 17.6 becomes 10 to 18.
        // Neighbouring rectangles may therefore share a pixel column.
        const QRect rounded = inViewport.toAlignedRect();
        return QRect(memo()->viewport()->mapToGlobal(rounded.topLeft()), rounded.size());
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint inViewport = memo()->viewport()->mapFromGlobal(point);
        if (!memo()->viewport()->rect().contains(inViewport))
            return -1;
        // The nearest caret position: past the middle of a character, the
        // one after it.
        const int caret = memo()->cursorForPosition(inViewport).position();
        // The caret is turned back into a character. On the right half of character 4 the caret is
        // 5, and the rectangle of 4 holds the point; on its left half the caret is already 4. In
        // blank space neither rectangle holds it, and the result is -1.
        if (caret > 0 && characterRect(caret - 1).contains(point))
            return caret - 1;
        return characterRect(caret).contains(point) ? caret : -1;
    }

    // Qt's interface does not scroll either.
    void scrollToSubstring(int, int) override {}

    // QAccessibleTextInterface: the text, the caret and the selection.

    QString text(int startOffset, int endOffset) const override
    {
        // selectedText() separates paragraphs with U+2029. Replacing it one for one keeps the
        // length equal to the distance between the offsets.
        return range(startOffset, endOffset).selectedText().replace(QChar::ParagraphSeparator, u'\n');
    }

    int characterCount() const override
    {
        // textCursor() returns a copy, so moving it leaves the memo's caret alone. The end
        // position leaves out the last paragraph's own terminator: "ab", a break and "c" count 4.
        QTextCursor cursor = memo()->textCursor();
        cursor.movePosition(QTextCursor::End);
        return cursor.position();
    }

    int cursorPosition() const override { return memo()->textCursor().position(); }

    void setCursorPosition(int position) override
    {
        QTextCursor cursor = memo()->textCursor();
        // Moves the anchor along with the caret, so any selection is dropped. The memo sees
        // nothing of it until the copy is handed back.
        cursor.setPosition(position);
        memo()->setTextCursor(cursor);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = memo()->textCursor();
        // A memo has at most one selection, index 0. Its bounds come out in ascending order even
        // when it was made backwards.
        if (selectionIndex != 0 || !cursor.hasSelection())
            return;
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }

    int selectionCount() const override { return memo()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = memo()->textCursor();
        // Only the anchor moves: the caret stays where it was.
        cursor.clearSelection();
        memo()->setTextCursor(cursor);
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // The caret ends up at endOffset, so 8 to 3 selects the same text as 3 to 8 but leaves the
        // caret at 3.
        if (selectionIndex == 0)
            memo()->setTextCursor(range(startOffset, endOffset));
    }

    // Words, sentences and lines as the text cursor moves by them: a line is
    // a line as the memo wraps it.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override
    {
        return textAround(offset, boundaryType, startOffset, endOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override
    {
        int start = 0;
        int end = 0;
        textAround(offset, boundaryType, &start, &end);
        // The unit around offset already begins the text, so nothing precedes it.
        if (start <= 0) {
            *startOffset = *endOffset = 0;
            return {};
        }
        // The position just before a unit belongs to what precedes it. By characters, offset 5
        // spans 5 to 6, and the lookup at 4 gives 4 to 5.
        return textAround(start - 1, boundaryType, startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override
    {
        int start = 0;
        int end = 0;
        textAround(offset, boundaryType, &start, &end);
        // The second lookup starts where the first unit ends: by characters, offset 5 spans 5 to
        // 6, and the lookup at 6 gives 6 to 7.
        return textAround(end, boundaryType, startOffset, endOffset);
    }

    // The character format's font and alignment around an offset, in the
    // terms of IAccessible2's text attributes, over the run of text that
    // shares them.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        const int count = characterCount();
        // IAccessible2 passes -2 for the caret and -1 for the text's end. The caret goes first
        // because it may itself stand at the end: with 10 characters and the caret at 10, -2
        // becomes 10 and then 9.
        if (offset == -2)
            offset = cursorPosition();
        if (offset == -1 || offset == count)
            offset = count - 1;
        // An empty memo also ends here when asked for its end, since count - 1 is then -1.
        if (offset < 0 || offset > count) {
            *startOffset = *endOffset = -1;
            return {};
        }
        QTextCursor cursor = memo()->textCursor();
        cursor.setPosition(offset);
        const QTextBlock block = cursor.block();
        // length() includes the paragraph's terminator, so this is where the next block starts.
        const int blockEnd = block.position() + block.length();
        QTextCharFormat format = block.charFormat();
        *startOffset = block.position();
        *endOffset = blockEnd;
        // Each fragment passed over moves the start to its own end. In a block at 10 holding
        // "abc", offset 13 is the break and lies in no fragment, so the run is 13 to 14 with the
        // block's own format.
        for (auto fragments = block.begin(); !fragments.atEnd(); ++fragments) {
            const QTextFragment fragment = fragments.fragment();
            if (fragment.contains(offset)) {
                format = fragment.charFormat();
                *startOffset = std::max(fragment.position(), block.position());
                *endOffset = std::min(fragment.position() + fragment.length(), blockEnd);
                // Leaving here also skips the statement below, which would overwrite the start
                // just found.
                break;
            }
            *startOffset = fragment.position() + fragment.length();
        }

        // A QMap keeps its keys sorted, so the attributes come out in the same order however they
        // are added.
        QMap<QByteArray, QString> attributes;
        const QFont font = format.font();
        if (!font.family().isEmpty()) {
            QString family = font.family();
            // The backslash must be escaped first; later it would double the backslashes put
            // before the other characters.
            for (const QChar special : {u'\\', u':', u',', u'=', u';', u'"'})
                family.replace(special, QString(u'\\') + special);
            attributes["font-family"] = QStringLiteral("\"%1\"").arg(family);
        }
        if (const int size = int(font.pointSize()))
            attributes["font-size"] = QStringLiteral("%1pt").arg(size);
        // Anything heavier than Normal counts as bold, Medium included.
        attributes["font-weight"] = font.weight() > QFont::Normal ? QStringLiteral("bold") : QStringLiteral("normal");
        attributes["font-style"] = font.style() == QFont::StyleItalic    ? QStringLiteral("italic")
                                   : font.style() == QFont::StyleOblique ? QStringLiteral("oblique")
                                                                         : QStringLiteral("normal");
        // An underline can be set through the format's style or through the font. Whatever its
        // style, wavy or dotted too, it is reported as a single solid line.
        if (format.underlineStyle() != QTextCharFormat::NoUnderline || font.underline()) {
            attributes["text-underline-style"] = QStringLiteral("solid");
            attributes["text-underline-type"] = QStringLiteral("single");
        }
        if (block.textDirection() == Qt::RightToLeft)
            attributes["writing-mode"] = QStringLiteral("rl");
        attributes["text-position"] =
            format.verticalAlignment() == QTextCharFormat::AlignSubScript     ? QStringLiteral("sub")
            : format.verticalAlignment() == QTextCharFormat::AlignSuperScript ? QStringLiteral("super")
                                                                              : QStringLiteral("baseline");
        for (const auto& [name, brush] :
             {std::pair{"background-color", format.background()}, std::pair{"color", format.foreground()}}) {
            // A colour that was never set has an empty brush and is left out, rather than reported
            // as black.
            if (brush.style() == Qt::SolidPattern) {
                const QColor colour = brush.color();
                attributes[name] =
                    QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
            }
        }
        // The mask removes vertical and absolute flags, which would otherwise keep a plain left
        // alignment from matching its case.
        switch (cursor.blockFormat().alignment()
                & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) {
        case Qt::AlignLeft: attributes["text-align"] = QStringLiteral("left"); break;
        case Qt::AlignRight: attributes["text-align"] = QStringLiteral("right"); break;
        case Qt::AlignHCenter: attributes["text-align"] = QStringLiteral("center"); break;
        case Qt::AlignJustify: attributes["text-align"] = QStringLiteral("justify"); break;
        default: break;
        }
        QString result;
        // Each entry becomes name:value; as in font-style:normal;font-weight:bold;
        for (auto attribute = attributes.cbegin(); attribute != attributes.cend(); ++attribute)
            result += QString::fromLatin1(attribute.key()) + u':' + attribute.value() + u';';
        return result;
    }

    // QAccessibleEditableTextInterface

    void deleteText(int startOffset, int endOffset) override { range(startOffset, endOffset).removeSelectedText(); }

    void insertText(int offset, const QString& text) override
    {
        QTextCursor cursor = memo()->textCursor();
        // Also drops the selection copied from the memo, which insertText() would otherwise
        // replace. Line feeds in the text start new paragraphs.
        cursor.setPosition(offset);
        cursor.insertText(text);
    }

    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        QTextCursor cursor = range(startOffset, endOffset);
        // Removal leaves the cursor where the range began, so the new text goes in there.
        cursor.removeSelectedText();
        cursor.insertText(text);
    }

private:
    QPlainTextEdit* memo() const { return static_cast<QPlainTextEdit*>(widget()); }

    // A cursor of its own with the anchor at startOffset and the caret at endOffset. Edits through
    // it change the document, but the memo's selection changes only if it is passed to
    // setTextCursor().
    QTextCursor range(int startOffset, int endOffset) const
    {
        QTextCursor cursor = memo()->textCursor();
        cursor.setPosition(startOffset);
        cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
        return cursor;
    }

    QString textAround(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const
    {
        QTextCursor cursor = memo()->textCursor();
        // Brings stray offsets into the text, since setPosition() refuses one out of range and
        // would leave the cursor at the memo's caret.
        cursor.setPosition(std::clamp(offset, 0, characterCount()));
        const auto [start, end] = QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType);
        *startOffset = start;
        *endOffset = end;
        return text(start, end);
    }

    // A block's lines. A plain text edit lays a block out only when it first
    // needs it (to draw it, to hit or scroll through it), and again after a
    // change of width: a line below the view may have none yet.
    QTextLayout* laidOut(const QTextBlock& block) const
    {
        // The cast holds because QPlainTextEdit accepts only documents with a
        // QPlainTextDocumentLayout. The layout returned belongs to the document.
        static_cast<QPlainTextDocumentLayout*>(memo()->document()->documentLayout())->ensureBlockLayout(block);
        return block.layout();
    }

    // Where the memo draws a block's layout, in its viewport. A plain text
    // edit stacks its blocks from the one at the top of the viewport, whose
    // place it reports (cursorRect), one block's height after another.
    // (Its own stacking gives up two viewports away; this one goes on.)
    QPointF blockOrigin(const QTextBlock& target) const
    {
        // When the view is scrolled into a long paragraph, this block starts above the viewport,
        // so its origin may be negative.
        const QTextBlock top = memo()->cursorForPosition(QPoint(0, 0)).block();
        const QTextLine topLine = laidOut(top)->lineForTextPosition(0);
        const QRect topCaret = memo()->cursorRect(QTextCursor(top));
        // The caret rectangle is that of the block's first position. Taking off that position's
        // place within the layout leaves the layout's own origin.
        QPointF origin(topCaret.left() - (topLine.isValid() ? topLine.cursorToX(0) : 0.0),
                       topCaret.top() - (topLine.isValid() ? topLine.y() : 0.0));
        const QAbstractTextDocumentLayout* const layout = memo()->document()->documentLayout();
        // With the top block 5 at -4 and blocks 20 high, block 7 lies at -4 + 20 + 20 = 36 and
        // block 3 at -4 - 20 - 20 = -44. The walk grows with the number of blocks between the two.
        if (target.blockNumber() >= top.blockNumber()) {
            for (QTextBlock block = top; block.isValid() && block != target; block = block.next())
                origin.ry() += layout->blockBoundingRect(block).height();
        } else {
            for (QTextBlock block = target; block.isValid() && block != top; block = block.next())
                origin.ry() -= layout->blockBoundingRect(block).height();
        }
        return origin;
    }
};

QAccessibleInterface* memoInterface(const QString& className, QObject* object)
{
    // Qt asks with the object's class name and then those of its base classes, so a subclass of
    // QPlainTextEdit gets this interface too unless a factory answers for the subclass. Null
    // passes the question on.
    if (className == QLatin1String(QPlainTextEdit::staticMetaObject.className()) && object && object->isWidgetType())
        return new MemoAccessible(static_cast<QPlainTextEdit*>(object));
    return nullptr;
}

} // namespace

void installMemoAccessibility()
{
    // Qt asks the factory installed last first. It keeps an interface once made, so this must run
    // before a memo's interface is first asked for.
    QAccessible::installFactory(memoInterface);
}

} // namespace platform
