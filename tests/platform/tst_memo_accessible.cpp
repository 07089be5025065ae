// SPDX-License-Identifier: MIT
// A memo read as a screen reader or a magnifier reads it: every character
// where the memo draws it, at the top, scrolled and wrapped, far out of view
// too, and the character under a point.
#include "platform/memo_accessible.h"

#include <QAccessible>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextLayout>

#include <memory>
#include <utility>

namespace {

// A memo of the help window's kind, read-only, shown and laid out.
struct Memo {
    explicit Memo(const QString& text, QSize size = QSize(220, 120))
    {
        memo->setReadOnly(true);
        memo->setPlainText(text);
        memo->setFixedSize(size);
        memo->show();
    }

    QAccessibleTextInterface* reader() const
    {
        return QAccessible::queryAccessibleInterface(memo.get())->textInterface();
    }

    // The memo's own answer for the caret before a character: where it
    // draws it, on the screen.
    QRect caret(int offset) const
    {
        QTextCursor cursor(memo->document());
        cursor.setPosition(offset);
        const QRect inViewport = memo->cursorRect(cursor);
        return QRect(memo->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
    }

    // How many lines, as wrapped, come before the character's line.
    int lineIndex(int offset) const
    {
        const QTextBlock block = memo->document()->findBlock(offset);
        int lines = block.layout()->lineForTextPosition(offset - block.position()).lineNumber();
        for (QTextBlock before = block.previous(); before.isValid(); before = before.previous())
            lines += before.layout()->lineCount();
        return lines;
    }

    QRect viewport() const { return QRect(memo->viewport()->mapToGlobal(QPoint(0, 0)), memo->viewport()->size()); }

    std::unique_ptr<QPlainTextEdit> memo = std::make_unique<QPlainTextEdit>();
};

QString shortLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Linea %1 de la nota").arg(i);
    return lines.join(u'\n');
}

QString wrappedParagraphs(int count)
{
    QStringList paragraphs;
    for (int i = 1; i <= count; ++i)
        paragraphs << QStringLiteral("Parrafo %1: el valor maximo de pesetas a transformar en euros sera de "
                                     "noventa y nueve millones.")
                          .arg(i);
    return paragraphs.join(u'\n');
}

enum Scroll { Top, Middle, End };

enum Line { FirstShown, MiddleShown, LastShown };

// The notes of the help window: a first line left empty, then short lines,
// in the memo's own size.
QString notesLike()
{
    return QStringLiteral("\n") + shortLines(22);
}

// Where the memo draws a character, found in its picture rather than asked
// of it: the character alone is painted blue, and the box around the blue
// pixels of the viewport, on the screen, is its glyph. Empty where it is not
// drawn.
QRect drawnGlyph(QPlainTextEdit* memo, int offset)
{
    QTextCursor cursor(memo->document());
    cursor.setPosition(offset);
    cursor.setPosition(offset + 1, QTextCursor::KeepAnchor);
    QTextCharFormat blue;
    blue.setForeground(QColor(0, 0, 255));
    cursor.mergeCharFormat(blue);

    const QImage picture = memo->viewport()->grab().toImage();
    QRect glyph;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.blue() - pixel.red() > 60 && pixel.blue() - pixel.green() > 60)
                glyph |= QRect(x, y, 1, 1);
        }
    }
    cursor.setCharFormat(QTextCharFormat());
    return glyph.isNull() ? QRect() : glyph.translated(memo->viewport()->mapToGlobal(QPoint(0, 0)));
}

// The first printed character of the line the memo shows at a height of its
// viewport, as the memo's own hit test finds it; on a blank line, of the next
// line down that has one.
int printedCharacterShownFrom(QPlainTextEdit* memo, int y)
{
    const int hit = memo->cursorForPosition(QPoint(memo->viewport()->width() / 2, y)).position();
    QTextBlock block = memo->document()->findBlock(hit);
    int lineNumber = block.layout()->lineForTextPosition(hit - block.position()).lineNumber();
    for (; block.isValid(); block = block.next(), lineNumber = 0) {
        const QString text = block.text();
        for (; lineNumber < block.layout()->lineCount(); ++lineNumber) {
            const QTextLine line = block.layout()->lineAt(lineNumber);
            for (int i = line.textStart(); i < line.textStart() + line.textLength(); ++i) {
                if (!text.at(i).isSpace())
                    return block.position() + i;
            }
        }
    }
    return -1;
}

} // namespace

class TestMemoAccessible : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void charactersWhereTheyAreDrawn_data();
    void charactersWhereTheyAreDrawn();
    void characterUnderAPoint();
    void charactersOverTheirGlyphs_data();
    void charactersOverTheirGlyphs();
    void lineBelowTheViewBeforeItIsDrawn();
    void readsAsQtReadsIt();
};

void TestMemoAccessible::initTestCase()
{
    platform::installMemoAccessibility();
}

// One case a line.
// clang-format off
void TestMemoAccessible::charactersWhereTheyAreDrawn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("scroll");

    // Sixty lines are many viewports of the memo: the memo's own stacking
    // stops two viewports away from its first visible line.
    QTest::newRow("short lines, at the top") << shortLines(60) << int(Top);
    QTest::newRow("short lines, scrolled half way") << shortLines(60) << int(Middle);
    QTest::newRow("short lines, scrolled to the end") << shortLines(60) << int(End);
    QTest::newRow("wrapped paragraphs, at the top") << wrappedParagraphs(20) << int(Top);
    QTest::newRow("wrapped paragraphs, scrolled half way") << wrappedParagraphs(20) << int(Middle);
    QTest::newRow("wrapped paragraphs, scrolled to the end") << wrappedParagraphs(20) << int(End);
}
// clang-format on

// Every character sits on its own line, as wrapped, one line's height below
// the one before, in view or not; in view, where the memo draws its caret.
void TestMemoAccessible::charactersWhereTheyAreDrawn()
{
    QFETCH(QString, text);
    QFETCH(int, scroll);

    Memo memo(text);
    QVERIFY(QTest::qWaitForWindowExposed(memo.memo.get()));
    QScrollBar* const bar = memo.memo->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(scroll == Top ? 0 : scroll == Middle ? bar->maximum() / 2 : bar->maximum());

    QAccessibleTextInterface* const reader = memo.reader();
    QVERIFY(reader);
    QCOMPARE(reader->characterCount(), text.size());
    const int top = memo.memo->cursorForPosition(QPoint(0, 0)).position();
    const QRect topCaret = memo.caret(top);
    const int lineHeight = topCaret.height();
    QVERIFY(lineHeight > 0);

    int inView = 0;
    for (int offset = 0; offset < text.size(); ++offset) {
        const QRect place = reader->characterRect(offset);
        const QString what = QStringLiteral("character %1 (%2) at %3,%4 %5x%6")
                                 .arg(offset)
                                 .arg(text.at(offset))
                                 .arg(place.x())
                                 .arg(place.y())
                                 .arg(place.width())
                                 .arg(place.height());
        const int expectedTop = topCaret.top() + (memo.lineIndex(offset) - memo.lineIndex(top)) * lineHeight;
        QVERIFY2(qAbs(place.top() - expectedTop) <= 1,
                 qPrintable(what + QStringLiteral(", line top %1").arg(expectedTop)));
        QVERIFY2(place.height() == lineHeight, qPrintable(what));
        QVERIFY2(text.at(offset) == u'\n' || place.width() > 0, qPrintable(what));

        const QRect caret = memo.caret(offset);
        if (memo.viewport().contains(caret)) {
            ++inView;
            QVERIFY2(qAbs(place.left() - caret.left()) <= 1 && qAbs(place.top() - caret.top()) <= 1,
                     qPrintable(what + QStringLiteral(", caret at %1,%2").arg(caret.x()).arg(caret.y())));
        }
    }
    QVERIFY(inView > 0);

    // What a magnifier following the end of the text looks for.
    if (scroll == End) {
        const QRect last = reader->characterRect(text.size() - 1);
        QVERIFY2(memo.viewport().contains(last),
                 qPrintable(QStringLiteral("the last character at %1,%2").arg(last.x()).arg(last.y())));
    }
}

// The character under a point is the one whose place holds it; outside the
// text's view there is none.
void TestMemoAccessible::characterUnderAPoint()
{
    const QString text = wrappedParagraphs(20);
    Memo memo(text);
    QVERIFY(QTest::qWaitForWindowExposed(memo.memo.get()));
    memo.memo->verticalScrollBar()->setValue(memo.memo->verticalScrollBar()->maximum() / 2);
    QAccessibleTextInterface* const reader = memo.reader();

    int found = 0;
    for (int offset = 0; offset < text.size(); ++offset) {
        const QRect place = reader->characterRect(offset);
        if (text.at(offset).isSpace() || !memo.viewport().contains(place))
            continue;
        ++found;
        QCOMPARE(reader->offsetAtPoint(place.center()), offset);
    }
    QVERIFY(found > 10);
    QCOMPARE(reader->offsetAtPoint(memo.viewport().topLeft() - QPoint(5, 5)), -1);
}

// One case a line.
// clang-format off
void TestMemoAccessible::charactersOverTheirGlyphs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("line");

    const struct {
        const char* name;
        QString text;
        QSize size;
    } memos[] = {
        {"notes", notesLike(), QSize(341, 165)},
        {"short lines", shortLines(60), QSize(220, 120)},
        {"wrapped paragraphs", wrappedParagraphs(20), QSize(220, 120)},
    };
    const std::pair<const char*, Scroll> scrolls[] = {
        {"at the top", Top}, {"scrolled half way", Middle}, {"scrolled to the end", End}};
    const std::pair<const char*, Line> lines[] = {
        {"first line shown", FirstShown}, {"middle line shown", MiddleShown}, {"last line shown", LastShown}};
    for (const auto& memo : memos) {
        for (const auto& [scrollName, scroll] : scrolls) {
            for (const auto& [lineName, line] : lines)
                QTest::addRow("%s, %s, %s", memo.name, scrollName, lineName)
                    << memo.text << memo.size << int(scroll) << int(line);
        }
    }
}
// clang-format on

// A character's place covers the glyph the memo draws for it, on the first,
// a middle and the last line in view, however far the scroll bar has moved
// the text; and the point in the middle of the glyph is that character's.
void TestMemoAccessible::charactersOverTheirGlyphs()
{
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(int, scroll);
    QFETCH(int, line);

    Memo memo(text, size);
    QVERIFY(QTest::qWaitForWindowExposed(memo.memo.get()));
    QScrollBar* const bar = memo.memo->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(scroll == Top ? 0 : scroll == Middle ? bar->maximum() / 2 : bar->maximum());

    // The last line in view is the one whose glyphs end above the viewport's
    // bottom: a line cut by the bottom edge is drawn only in part.
    const int lineHeight = memo.memo->fontMetrics().lineSpacing();
    const int viewportHeight = memo.memo->viewport()->height();
    const int y = line == FirstShown ? 2 : line == MiddleShown ? viewportHeight / 2 : viewportHeight - lineHeight;
    const int offset = printedCharacterShownFrom(memo.memo.get(), y);
    QVERIFY(offset >= 0);

    const QRect glyph = drawnGlyph(memo.memo.get(), offset);
    QVERIFY2(!glyph.isEmpty(), qPrintable(QStringLiteral("character %1 is not drawn").arg(offset)));
    const QRect place = memo.reader()->characterRect(offset);
    const QString what = QStringLiteral("character %1 (%2): place %3,%4 %5x%6, glyph drawn at %7,%8 %9x%10")
                             .arg(offset)
                             .arg(text.at(offset))
                             .arg(place.x())
                             .arg(place.y())
                             .arg(place.width())
                             .arg(place.height())
                             .arg(glyph.x())
                             .arg(glyph.y())
                             .arg(glyph.width())
                             .arg(glyph.height());
    // A glyph may reach a pixel past its advance on either side.
    QVERIFY2(place.adjusted(-1, 0, 1, 0).contains(glyph), qPrintable(what));
    QVERIFY2(place.height() <= lineHeight + 1, qPrintable(what));
    QCOMPARE(memo.reader()->offsetAtPoint(glyph.center()), offset);
}

// The line just below the view has not been drawn, nor laid out, yet: asked
// first, its place is where the memo draws it once it grows to show it.
void TestMemoAccessible::lineBelowTheViewBeforeItIsDrawn()
{
    Memo memo(shortLines(60));
    QVERIFY(QTest::qWaitForWindowExposed(memo.memo.get()));
    QPlainTextEdit* const edit = memo.memo.get();
    const QTextBlock lastShown = edit->cursorForPosition(QPoint(0, edit->viewport()->height() - 1)).block();
    const int offset = lastShown.next().position();
    QVERIFY(lastShown.next().isValid());

    const QRect place = memo.reader()->characterRect(offset);

    const int lineHeight = edit->fontMetrics().lineSpacing();
    edit->setFixedSize(edit->width(), edit->height() + 2 * lineHeight);
    QTRY_VERIFY(edit->viewport()->height() > edit->cursorRect(QTextCursor(lastShown.next())).bottom());
    const QRect glyph = drawnGlyph(edit, offset);
    QVERIFY(!glyph.isEmpty());
    QVERIFY2(place.adjusted(-1, 0, 1, 0).contains(glyph),
             qPrintable(QStringLiteral("place %1,%2 %3x%4, glyph drawn at %5,%6 %7x%8")
                            .arg(place.x())
                            .arg(place.y())
                            .arg(place.width())
                            .arg(place.height())
                            .arg(glyph.x())
                            .arg(glyph.y())
                            .arg(glyph.width())
                            .arg(glyph.height())));
}

// Everything else reads as Qt's own interface reads it.
void TestMemoAccessible::readsAsQtReadsIt()
{
    const QString text = wrappedParagraphs(3);
    Memo memo(text);
    memo.memo->setAccessibleName(QStringLiteral("Sobre el programa"));
    QVERIFY(QTest::qWaitForWindowExposed(memo.memo.get()));
    QAccessibleInterface* const memoInterface = QAccessible::queryAccessibleInterface(memo.memo.get());

    QCOMPARE(memoInterface->role(), QAccessible::EditableText);
    QCOMPARE(memoInterface->text(QAccessible::Name), QStringLiteral("Sobre el programa"));
    QCOMPARE(memoInterface->text(QAccessible::Value), text);
    QVERIFY(memoInterface->state().readOnly);
    QVERIFY(memoInterface->state().multiLine);
    QVERIFY(memoInterface->editableTextInterface());

    QAccessibleTextInterface* const reader = memo.reader();
    QCOMPARE(reader->text(0, text.size()), text);
    // A line is a line as the memo wraps it.
    const QTextLine second = memo.memo->document()->firstBlock().layout()->lineAt(1);
    int start = -1;
    int end = -1;
    QCOMPARE(reader->textAtOffset(second.textStart() + 1, QAccessible::LineBoundary, &start, &end),
             text.mid(second.textStart(), second.textLength()).trimmed());
    QCOMPARE(start, second.textStart());

    reader->setSelection(0, 2, 9);
    QCOMPARE(memo.memo->textCursor().selectedText(), text.mid(2, 7));
    QCOMPARE(reader->selectionCount(), 1);
}

QTEST_MAIN(TestMemoAccessible)
#include "tst_memo_accessible.moc"
