#include "platform/mask_edit.h"

#include "platform/error.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStringList>
#include <QValidator>

#include <algorithm>

namespace platform {

namespace {

constexpr char kInvalidInput[] = "Invalid input value.  Use escape key to abandon changes";

bool isQtMaskChar(QChar c)
{
    return QStringView(u"AaNnXx90DdHhBb#").contains(c);
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Qt's masks promise ASCII digits but take any Unicode number ("٣", "５",
// "²"), which no rate or amount reading understands. Typing is refused in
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

// Qt's mask characters for a position that must be filled.
bool isQtRequired(QChar c)
{
    return QStringView(u"ANX9DHB").contains(c);
}

// One character of the displayed text: an edit position with its mask
// character, or a literal.
struct Position {
    QChar mask;
    bool edit;
};

// A Qt input mask read the way QLineEdit reads it.
struct ParsedMask {
    std::vector<Position> positions;
    QChar blank = u' ';

    explicit ParsedMask(const QString& qtMask)
    {
        const qsizetype semicolon = qtMask.indexOf(u';');
        if (semicolon >= 0 && semicolon + 1 < qtMask.size())
            blank = qtMask.at(semicolon + 1);
        bool escaped = false;
        for (const QChar c : QStringView(qtMask).left(semicolon)) {
            if (escaped) {
                positions.push_back({c, false});
                escaped = false;
            } else if (c == u'\\') {
                escaped = true;
            } else if (!QStringView(u"<>!{}[]").contains(c)) {
                positions.push_back({c, isQtMaskChar(c)});
            }
        }
    }

    bool isEdit(qsizetype i) const { return i < qsizetype(positions.size()) && positions[i].edit; }

    // QLineEdit's rule for a character in an edit position, less the blank
    // character (typing it would look like an empty position) and with the
    // digits its documentation promises: ASCII ones.
    static bool fits(QChar key, QChar mask)
    {
        switch (mask.toUpper().unicode()) {
        case u'A': return key.isLetter();
        case u'N': return key.isLetterOrNumber();
        case u'X': return key.isPrint();
        case u'9':
        case u'0': return isAsciiDigit(key);
        case u'D': return isAsciiDigit(key) && key != u'0';
        case u'#': return isAsciiDigit(key) || key == u'+' || key == u'-';
        case u'H': return QStringView(u"0123456789abcdefABCDEF").contains(key);
        case u'B': return key == u'0' || key == u'1';
        default: return false;
        }
    }

    bool fitsSomewhere(QChar key) const
    {
        return std::any_of(positions.begin(), positions.end(),
                           [key](const Position& p) { return p.edit && fits(key, p.mask); });
    }

    // Whether typing key at position from is taken: QLineEdit puts it in the
    // first later position that fits it, or jumps to a later literal equal
    // to it.
    bool takes(QChar key, qsizetype from) const
    {
        if (key == blank)
            return false;
        for (qsizetype i = from; i < qsizetype(positions.size()); ++i) {
            const Position& p = positions[i];
            if (p.edit ? fits(key, p.mask) : p.mask == key)
                return true;
        }
        return false;
    }
};

// The layouts write masks in the older three-field notation ("000.000;0;_":
// edit mask, whether literals are kept in the text, blank character), whose
// characters differ from Qt's: its "0" is a digit that must be given, "9" one
// that may be left out. Both become Qt's "0", a digit or a blank, so that
// setText() keeps a blank where it is given; which positions must be filled
// is kept apart, for validateEdit().
struct LayoutMask {
    QString qt;
    std::vector<bool> required;

    explicit LayoutMask(const QString& layoutMask)
    {
        const QStringList fields = layoutMask.split(u';');
        const QString& edit = fields.at(0);
        const auto position = [this](QChar qtChar, bool mustFill) {
            qt += qtChar;
            required.push_back(mustFill);
        };
        for (qsizetype i = 0; i < edit.size(); ++i) {
            const QChar c = edit.at(i);
            switch (c.unicode()) {
            case u'0': position(u'0', true); break;
            case u'9': position(u'0', false); break;
            case u'#': position(u'#', false); break;
            case u'L': position(u'a', true); break;
            case u'l': position(u'a', false); break;
            case u'A': position(u'n', true); break;
            case u'a': position(u'n', false); break;
            case u'C': position(u'x', true); break;
            case u'c': position(u'x', false); break;
            case u'>': qt += u'>'; break;
            case u'!': break;
            case u'<':
                if (i + 1 < edit.size() && edit.at(i + 1) == u'>') {
                    qt += u'!';
                    ++i;
                } else {
                    qt += u'<';
                }
                break;
            case u'\\':
                if (i + 1 < edit.size()) {
                    qt += u'\\';
                    position(edit.at(++i), false);
                }
                break;
            default:
                // A literal; escaped where Qt would read a mask character.
                if (isQtMaskChar(c) || QStringView(u"{}[]").contains(c))
                    qt += u'\\';
                position(c, false);
            }
        }
        qt += u';';
        qt += fields.size() > 2 && !fields.at(2).isEmpty() ? fields.at(2).at(0) : QChar(u'_');
    }
};

// The event in which the field checks itself when the user leaves it or
// presses Enter.
QEvent::Type checkEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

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

void MaskEdit::setInputMask(const QString& mask)
{
    if (mask.count(u';') == 2) {
        const LayoutMask layout(mask);
        requiredPositions = layout.required;
        QLineEdit::setInputMask(layout.qt);
    } else {
        requiredPositions.clear();
        QLineEdit::setInputMask(mask);
    }
}

QString MaskEdit::shownText() const
{
    return displayText();
}

QString MaskEdit::strippedText() const
{
    const QString shown = displayText();
    const ParsedMask mask(inputMask());
    if (mask.positions.empty())
        return shown;
    QString stripped;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (mask.isEdit(i))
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
    const bool fromLayout = requiredPositions.size() == mask.positions.size();
    for (qsizetype i = 0; i < shown.size() && i < qsizetype(mask.positions.size()); ++i) {
        const bool mustFill = fromLayout ? requiredPositions[i] : isQtRequired(mask.positions[i].mask);
        if (mask.isEdit(i) && mustFill && shown.at(i) == mask.blank)
            return int(i);
    }
    return -1;
}

void MaskEdit::validateEdit()
{
    const int empty = firstEmptyPosition();
    if (empty < 0)
        return;
    QApplication::beep();
    if (!hasFocus()) {
        reentering = true;
        setFocus(Qt::OtherFocusReason);
        reentering = false;
        entered = true;
    }
    setCursorPosition(empty);
    throw Error(kInvalidInput);
}

// Qt's widget libraries are built without exceptions: an error thrown out of
// a key event would unwind through QApplication's key handling without its
// clean-up (leaking as it goes). Raised in an event of its own, which Qt
// delivers with nothing to clean up, the error reaches the application object
// just the same, and the box is shown before this returns.
void MaskEdit::checkInOwnEvent()
{
    QEvent check(checkEventType());
    QCoreApplication::sendEvent(this, &check);
}

bool MaskEdit::event(QEvent* event)
{
    if (event->type() == checkEventType()) {
        validateEdit();
        return true;
    }
    return QLineEdit::event(event);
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
        if (isModified() && firstEmptyPosition() >= 0) {
            checkInOwnEvent();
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
        onlyMovingCursor = !hasSelectedText() && !mask.fitsSomewhere(text.at(0));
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
    if (isModified())
        checkInOwnEvent();
}

} // namespace platform
