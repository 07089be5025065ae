#include "platform/mask_edit.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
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
        const bool foreignDigit
            = std::any_of(input.cbegin(), input.cend(), [](QChar c) { return c.isNumber() && !isAsciiDigit(c); });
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

} // namespace

MaskEdit::MaskEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new AsciiDigitsOnly(this));
    connect(this, &QLineEdit::textChanged, this, [this] {
        // QLineEdit reports a literal typed ahead of it as a change, though
        // it only moves the cursor.
        if (onlyMovingCursor)
            return;
        emit changed();
    });
}

QString MaskEdit::shownText() const
{
    return displayText();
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
    default:
        break;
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
    case Qt::MenuBarFocusReason:
        return;
    default:
        break;
    }
    if (reentering)
        return;
    entered = false;
    if (isModified() && !validateEdit() && event->reason() == Qt::MouseFocusReason)
        new PressRefusal;
}

} // namespace platform
