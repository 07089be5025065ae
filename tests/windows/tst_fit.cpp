// SPDX-License-Identifier: MIT
// Every text of the three windows drawn whole: each caption, memo line,
// button text, field value and message, in every state a user can bring a
// window to, measured with QFontMetrics in the fonts the controls draw with
// and laid out as the style lays it out, must lie inside its control's
// contents rectangle and inside what the window shows of that control. And
// in the colours the layout gives it where the layout fixes its background.
//
// ctest runs this at scale 1, at QT_SCALE_FACTOR=2, and under the desktop's
// GTK dark theme on a private X server (its font, Cantarell, is wider than
// Qt's default); the layouts' positions and sizes are the same in all three.
#include "modal_answerer.h"
#include "window_test.h"
#include "windows/actualizacion.h"
#include "windows/anuales.h"
#include "windows/aplicc.h"
#include "windows/intereses.h"
#include "windows/ipc_source.h"
#include "windows/m_ayuda.h"
#include "windows/present.h"

#include "platform/focus_ring.h"
#include "platform/mask_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <functional>
#include <memory>

namespace {

QString describe(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// inner lies inside outer; text extents are fractional.
bool inside(const QRectF& inner, const QRectF& outer)
{
    constexpr qreal slack = 0.01;
    return inner.left() >= outer.left() - slack && inner.top() >= outer.top() - slack
           && inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
}

// Collects, for one state of one window, every text that does not fit.
class FitCheck {
public:
    explicit FitCheck(QString state)
        : state(std::move(state))
    {}

    // Every visible control of the window, or of a message box.
    void window(QWidget* window)
    {
        checked = 0;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(window) || skipped(control))
                continue;
            colours(control);
            if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
                plainText(memo);
            else if (auto* field = qobject_cast<QLineEdit*>(control))
                lineEdit(field, field->displayText());
            else if (auto* radio = qobject_cast<QRadioButton*>(control))
                radioButton(radio);
            else if (auto* box = qobject_cast<QCheckBox*>(control))
                checkBox(box);
            else if (auto* table = qobject_cast<QTableWidget*>(control))
                tableWidget(table);
            else if (auto* button = qobject_cast<QPushButton*>(control))
                pushButton(button);
            else if (auto* label = qobject_cast<QLabel*>(control))
                this->label(label);
            else if (auto* group = qobject_cast<QGroupBox*>(control))
                groupBox(group);
            else if (auto* list = qobject_cast<QComboBox*>(control))
                comboBox(list);
        }
        if (checked == 0)
            problems << QStringLiteral("%1: no text checked in %2").arg(state, window->objectName());
    }

    // A value the user may type, in place of the field's text.
    void lineEdit(QLineEdit* field, const QString& shown)
    {
        QStyleOptionFrame option;
        option.initFrom(field);
        option.rect = field->contentsRect();
        option.lineWidth =
            field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        if (field->isReadOnly())
            option.state |= QStyle::State_ReadOnly;
        option.features = QStyleOptionFrame::None;
        QRect room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        // QLineEdit keeps 2 pixels clear either side of its text.
        room = room.marginsRemoved(field->textMargins()).adjusted(2, 0, -2, 0);
        const QFontMetricsF metrics(field->font());
        const QSizeF need(metrics.horizontalAdvance(shown), metrics.height());
        const QRectF text = QStyle::alignedRect(field->layoutDirection(), field->alignment(), need.toSize(), room);
        fits(field, QStringLiteral("\"%1\"").arg(shown), text, room);
    }

    QStringList problems;

private:
    static bool skipped(QWidget* control)
    {
        // Menus size themselves to their texts; scroll bars have none.
        for (QWidget* w = control; w; w = w->parentWidget()) {
            if (qobject_cast<QMenuBar*>(w) || qobject_cast<QScrollBar*>(w))
                return true;
        }
        return false;
    }

    // A background the layout fixes comes with the text colour the layout
    // meant on it: the desktop's text colour is light on a dark desktop,
    // and would vanish on the layouts' yellow and aqua.
    void colours(QWidget* control)
    {
        QPalette::ColorRole background = QPalette::NoRole;
        QPalette::ColorRole text = QPalette::NoRole;
        if (qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QLineEdit*>(control)) {
            background = QPalette::Base;
            text = QPalette::Text;
        } else if (qobject_cast<QLabel*>(control) && control->autoFillBackground()) {
            background = QPalette::Window;
            text = QPalette::WindowText;
        } else {
            return;
        }
        const QPalette palette = control->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            if (palette.isBrushSet(group, background) && !palette.isBrushSet(group, text)) {
                problems << QStringLiteral("%1: %2 has the layout's background %3 and the desktop's text colour %4")
                                .arg(state, control->objectName(), palette.color(group, background).name(),
                                     palette.color(group, text).name());
                return;
            }
        }
    }

    void label(QLabel* label)
    {
        if (label->text().isEmpty())
            return;
        const int margin = label->margin();
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        int flags = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment()));
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        const QRect text = label->fontMetrics().boundingRect(room, flags, label->text());
        fits(label, QStringLiteral("\"%1\"").arg(label->text()), text, room);
    }

    void pushButton(QPushButton* button)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        if (button->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (button->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // As Qt's common style lays out a button's label: the glyph, 4
        // pixels, the text, centred together.
        const QFontMetrics metrics = button->fontMetrics();
        const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        QSize need = metrics.boundingRect(room, flags, button->text()).size();
        if (!button->icon().isNull()) {
            const QSize glyph = button->icon().actualSize(button->iconSize());
            need = QSize(glyph.width() + 4 + need.width(), std::max(glyph.height(), need.height()));
        }
        fits(button, QStringLiteral("\"%1\"").arg(button->text()),
             QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter, need, room), room);
    }

    // Every item of a list, as the closed list shows it when chosen.
    void comboBox(QComboBox* list)
    {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        option.frame = list->hasFrame();
        const QRect room =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        for (int i = 0; i < list->count(); ++i) {
            const QString item = list->itemText(i);
            const QRect text = list->fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter, item);
            fits(list, QStringLiteral("\"%1\"").arg(item), text, room);
        }
    }

    void radioButton(QRadioButton* radio)
    {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        option.state |= radio->isChecked() ? QStyle::State_On : QStyle::State_Off;
        const QRect room = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        const QRect text = radio->fontMetrics().boundingRect(
            room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, radio->text());
        fits(radio, QStringLiteral("\"%1\"").arg(radio->text()), text, room);
    }

    void checkBox(QCheckBox* box)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        option.state |= box->isChecked() ? QStyle::State_On : QStyle::State_Off;
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        const QRect text =
            box->fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, box->text());
        fits(box, QStringLiteral("\"%1\"").arg(box->text()), text, room);
    }

    // Every header and cell whole in its column, as the table's own size
    // hints measure them: a table may scroll, its texts are never cut.
    void tableWidget(QTableWidget* table)
    {
        ++checked;
        for (int column = 0; column < table->columnCount(); ++column) {
            const int header = table->horizontalHeader()->sectionSizeHint(column);
            const int cells =
                table->rowCount() > 0 ? static_cast<QAbstractItemView*>(table)->sizeHintForColumn(column) : 0;
            if (std::max(header, cells) > table->columnWidth(column))
                problems << QStringLiteral("%1: %2 column %3 needs %4, has %5")
                                .arg(state, table->objectName())
                                .arg(column)
                                .arg(std::max(header, cells))
                                .arg(table->columnWidth(column));
        }
    }

    void groupBox(QGroupBox* group)
    {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.textAlignment = group->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect room =
            group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        const QRect text = group->fontMetrics().boundingRect(
            room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, group->title());
        fits(group, QStringLiteral("\"%1\"").arg(group->title()), text, room.intersected(group->rect()));
    }

    // Each line of each paragraph inside the memo's viewport, never needing
    // a sideways scroll; a memo that cannot scroll shows every line whole,
    // one that can shows each at some position of its bar.
    void plainText(QPlainTextEdit* memo)
    {
        ++checked;
        QWidget* const viewport = memo->viewport();
        if (memo->horizontalScrollBar()->maximum() > 0)
            problems << QStringLiteral("%1: %2 scrolls sideways").arg(state, memo->objectName());
        const bool scrolls = memo->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
            QTextLayout* const layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const QRectF drawn = lineRect(memo, block, line);
                const QString what = QStringLiteral("%1 line %2 \"%3\"")
                                         .arg(memo->objectName())
                                         .arg(block.blockNumber() + 1)
                                         .arg(block.text().mid(line.textStart(), line.textLength()));
                if (drawn.left() < 0 || drawn.right() > viewport->width())
                    problems << QStringLiteral("%1: %2 reaches %3, the memo shows %4")
                                    .arg(state, what)
                                    .arg(drawn.right())
                                    .arg(viewport->width());
                else if (inside(drawn, viewport->rect()))
                    shown(viewport, what, drawn);
                else if (!scrolls)
                    problems << QStringLiteral("%1: %2 is cut at the bottom").arg(state, what);
            }
        }
        if (scrolls)
            reachable(memo);
    }

    // Scrolling down the memo shows every line at some point.
    void reachable(QPlainTextEdit* memo)
    {
        QScrollBar* const bar = memo->verticalScrollBar();
        const int first = bar->value();
        QSet<int> seen;
        for (int position = bar->minimum(); position <= bar->maximum(); ++position) {
            bar->setValue(position);
            int index = 0;
            for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
                for (int i = 0; i < block.layout()->lineCount(); ++i, ++index) {
                    const QRectF drawn = lineRect(memo, block, block.layout()->lineAt(i));
                    if (inside(drawn, memo->viewport()->rect()))
                        seen.insert(index);
                }
            }
        }
        bar->setValue(first);
        // Counted once scrolling has laid out every block: a plain text
        // memo lays out only what it has shown.
        int lines = 0;
        for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next())
            lines += block.layout()->lineCount();
        if (seen.size() != lines)
            problems << QStringLiteral("%1: %2 shows %3 of its %4 lines, however it is scrolled")
                            .arg(state, memo->objectName())
                            .arg(seen.size())
                            .arg(lines);
    }

    // Where a line of a memo is drawn in its viewport: the text cursor at the
    // line's start gives its top, the line its width and alignment.
    static QRectF lineRect(QPlainTextEdit* memo, const QTextBlock& block, const QTextLine& line)
    {
        QTextCursor start(block);
        start.setPosition(block.position() + line.textStart());
        const QRectF natural = line.naturalTextRect();
        return QRectF(natural.left() - memo->horizontalScrollBar()->value(), memo->cursorRect(start).top(),
                      natural.width(), natural.height());
    }

    void fits(QWidget* control, const QString& what, const QRectF& text, const QRectF& room)
    {
        ++checked;
        if (text.width() > room.width() || text.height() > room.height()) {
            problems << QStringLiteral("%1: %2 %3 needs %4x%5, has %6x%7")
                            .arg(state, control->objectName(), what)
                            .arg(text.width())
                            .arg(text.height())
                            .arg(room.width())
                            .arg(room.height());
            return;
        }
        shown(control, QStringLiteral("%1 %2").arg(control->objectName(), what), text);
    }

    // What the window shows of a control: inside each of its ancestors,
    // within their frames, and under no control stacked above it.
    void shown(QWidget* control, const QString& what, QRectF drawn)
    {
        for (QWidget* w = control; !w->isWindow(); w = w->parentWidget()) {
            drawn.translate(w->pos());
            QWidget* const parent = w->parentWidget();
            const auto* frame = qobject_cast<const QFrame*>(parent);
            const QRect room = frame && !parent->isWindow() ? frame->contentsRect() : parent->rect();
            if (!inside(drawn, room)) {
                problems << QStringLiteral("%1: %2 at %3 is cut by %4 (%5)")
                                .arg(state, what, describe(drawn), parent->objectName(), describe(room));
                return;
            }
            const QObjectList& siblings = parent->children();
            for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
                auto* above = qobject_cast<QWidget*>(siblings.at(i));
                // The focus ring is drawn only outside the control it marks.
                if (!above || !above->isVisible() || qobject_cast<platform::FocusRing*>(above))
                    continue;
                if (QRectF(above->geometry()).intersects(drawn)) {
                    problems << QStringLiteral("%1: %2 at %3 is under %4 (%5)")
                                    .arg(state, what, describe(drawn), above->objectName(),
                                         describe(above->geometry()));
                    return;
                }
            }
        }
    }

    QString state;
    int checked = 0;
};

#define CHECK_FITS(check) QVERIFY2((check).problems.isEmpty(), qPrintable((check).problems.join(QLatin1Char('\n'))))

enum Direction { Pesetas = 0, Euros = 1 };

void choose(TFicha2& window, int direction)
{
    child<QRadioButton>(&window, direction == Pesetas ? "RadioGrupo1_0" : "RadioGrupo1_1")->click();
}

// Types into the focused field as a user does and converts with Enter.
void convert(TFicha2& window, const QString& amount)
{
    QTest::keyClicks(window.focusWidget(), amount);
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
}

} // namespace

class TstFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }
    void presentation_data();
    void presentation();
    void conversion_data();
    void conversion();
    void help_data();
    void help();
    void messageBoxes_data();
    void messageBoxes();
    void update_data();
    void update();
    void yearly_data();
    void yearly();
    void interest_data();
    void interest();
};

void TstFit::initTestCase()
{
    qInfo("style %s, desktop font %s", qPrintable(QApplication::style()->name()),
          qPrintable(QApplication::font().toString()));
    // Under the GTK dark theme the run must really be dark, or it proves
    // nothing about that theme.
    if (qgetenv("GTK_THEME").endsWith(":dark"))
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 128);
}

// One case a line.
// clang-format off
void TstFit::presentation_data()
{
    QTest::addColumn<QString>("typed"); // the rate typed before "Continuar", if any
    QTest::newRow("as opened") << QString();
    QTest::newRow("back at the default rate") << "default";
    QTest::newRow("back at a typed rate") << "999999";
    QTest::newRow("back at a rate of ones") << "111111";
}
// clang-format on

// The presentation window as opened and as it comes back from the
// conversion window with the sentence of the rate, and on the way the
// conversion window opened from it, with its own sentence.
void TstFit::presentation()
{
    QFETCH(QString, typed);

    TFicha1 w;
    QVERIFY(showActive(w));
    FitCheck check(QTest::currentDataTag());
    auto* field = child<platform::MaskEdit>(&w, "MascEuro");
    // The widest the field can show: blanks, or the widest digits.
    for (const QString& shown : {QStringLiteral("___.___"), QStringLiteral("000.000"), QStringLiteral("888.888")})
        check.lineEdit(field, shown);
    if (!typed.isEmpty()) {
        if (typed != QLatin1String("default"))
            QTest::keyClicks(field, typed);
        ModalAnswerer answers({[&](QWidget* modal) {
            FitCheck opened(QStringLiteral("%1, conversion window").arg(QTest::currentDataTag()));
            opened.window(modal);
            check.problems << opened.problems;
            QTest::mouseClick(child<QPushButton>(modal, "BOtrat"), Qt::LeftButton);
        }});
        QTest::mouseClick(child<QPushButton>(&w, "BContinua"), Qt::LeftButton);
        QTRY_VERIFY(w.isVisible());
        QCOMPARE(answers.seenNames(), QStringList{"Ficha2"});
        QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join("; ")));
        QVERIFY(!child<QLabel>(&w, "LabMuestra")->text().isEmpty());
    }
    check.window(&w);
    CHECK_FITS(check);
}

// One case a line.
// clang-format off
void TstFit::conversion_data()
{
    QTest::addColumn<int>("thousandths"); // the rate
    QTest::addColumn<int>("direction");   // -1: none chosen
    QTest::addColumn<QString>("amount");  // converted with Enter, if any
    QTest::addColumn<bool>("inicilizar"); // pressed afterwards

    QTest::newRow("choice") << 166386 << -1 << QString() << false;
    QTest::newRow("choice, rate 999.999") << 999999 << -1 << QString() << false;
    QTest::newRow("pesetas") << 166386 << int(Pesetas) << QString() << false;
    QTest::newRow("euros") << 166386 << int(Euros) << QString() << false;
    QTest::newRow("1000 pesetas") << 166386 << int(Pesetas) << "1000" << false;
    QTest::newRow("the most pesetas at the least rate") << 1 << int(Pesetas) << "99999999" << false;
    QTest::newRow("1 euro") << 166386 << int(Euros) << "1" << false;
    QTest::newRow("the most euros") << 166386 << int(Euros) << "9999999999" << false;
    QTest::newRow("the most euros at rate 999.999") << 999999 << int(Euros) << "9999999999" << false;
    QTest::newRow("euros with decimals at rate 999.997") << 999997 << int(Euros) << "99999.9999" << false;
    QTest::newRow("after Inicilizar") << 166386 << int(Euros) << "9999999999" << true;
}
// clang-format on

void TstFit::conversion()
{
    QFETCH(int, thousandths);
    QFETCH(int, direction);
    QFETCH(QString, amount);
    QFETCH(bool, inicilizar);

    auto w = makeConversionWindow(conversion::Rate{thousandths});
    QVERIFY(showActive(*w));
    FitCheck check(QTest::currentDataTag());
    if (direction >= 0)
        choose(*w, direction);
    if (!amount.isEmpty()) {
        convert(*w, amount);
        QVERIFY(child<QLabel>(w.get(), "Label1")->isVisible());
    }
    if (inicilizar)
        QTest::mouseClick(child<QPushButton>(w.get(), "BIniciar"), Qt::LeftButton);
    // The longest amounts each field takes.
    check.lineEdit(child<QLineEdit>(w.get(), "EPtascad"), QStringLiteral("99999999"));
    check.lineEdit(child<QLineEdit>(w.get(), "EEuroscad"), QStringLiteral("9999999999"));
    check.window(w.get());
    CHECK_FITS(check);
}

// One case a line.
// clang-format off
void TstFit::help_data()
{
    QTest::addColumn<QString>("memo");
    QTest::newRow("Sobre el autor") << "MemAutor";
    QTest::newRow("Modo Grafico") << "MemGraf";
    QTest::newRow("Sobre el programa") << "MemProg";
}
// clang-format on

void TstFit::help()
{
    QFETCH(QString, memo);

    TAyuda w;
    child(&w, qPrintable(memo))->setVisible(true);
    QVERIFY(showActive(w));
    FitCheck check(QTest::currentDataTag());
    check.window(&w);
    CHECK_FITS(check);
}

// One case a line.
// clang-format off
void TstFit::messageBoxes_data()
{
    // Each message as the windows bring it up: what to do, and the text.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("texts");

    const QString exit = QStringLiteral(" ¿Realmente quiere salir de la aplicación? ");
    QTest::newRow("exit question") << "close, cancel" << QStringList{exit};
    QTest::newRow("farewell") << "close, ok" << QStringList{exit, QStringLiteral(" Ahora se cerrara la aplicación. ")};
    QTest::newRow("zero rate") << "rate 000000"
                               << QStringList{QStringLiteral(" El valor del Euro tiene que ser mayor que cero. ")};
    QTest::newRow("incomplete rate") << "rate 16"
                                     << QStringList{
                                            QStringLiteral("Invalid input value.  Use escape key to abandon changes.")};
    QTest::newRow("no pesetas") << "pesetas " << QStringList{QStringLiteral(" Tiene que introducir un valor. ")};
    QTest::newRow("no euros") << "euros " << QStringList{QStringLiteral("Tiene que introducir un valor. ")};
    QTest::newRow("zero euros") << "euros 0" << QStringList{QStringLiteral("Tiene que introducir algun valor.")};
    QTest::newRow("repeated point") << "euros 1..5"
                                    << QStringList{QStringLiteral(" Ha repetido el punto separador, suprima uno.")};
    QTest::newRow("invalid character") << "euros +"
                                       << QStringList{QStringLiteral(" Ha introducido un caracter no valido.")};
    QTest::newRow("decimal comma") << "euros ,"
                                   << QStringList{QStringLiteral(" El separador decimal es el Punto \".\" ")};
}
// clang-format on

// Each box measured while it is shown, then answered.
void TstFit::messageBoxes()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, texts);

    FitCheck check(QTest::currentDataTag());
    const auto measured = [&check](Qt::Key key) {
        return [&check, key](QWidget* box) {
            check.window(box);
            ModalAnswerer::key(key)(box);
        };
    };
    QList<ModalAnswerer::Answer> answers;
    for (qsizetype i = 0; i < texts.size(); ++i)
        answers << measured(steps.endsWith(QLatin1String("cancel")) ? Qt::Key_Escape : Qt::Key_Enter);
    ModalAnswerer answerer(answers);

    const QString what = steps.section(u' ', 0, 0);
    const QString typed = steps.section(u' ', 1);
    if (what == QLatin1String("close,") || what == QLatin1String("rate")) {
        TFicha1 w;
        QVERIFY(showActive(w));
        if (what == QLatin1String("close,")) {
            w.close();
        } else {
            auto* field = child<platform::MaskEdit>(&w, "MascEuro");
            QTest::keyClicks(field, typed);
            if (typed.size() == 6)
                QTest::mouseClick(child<QPushButton>(&w, "BContinua"), Qt::LeftButton);
            else
                QTest::keyClick(field, Qt::Key_Tab);
        }
        QTRY_COMPARE(answerer.seen().size(), texts.size());
    } else {
        auto w = makeConversionWindow();
        QVERIFY(showActive(*w));
        choose(*w, what == QLatin1String("pesetas") ? Pesetas : Euros);
        if (typed == QLatin1String("+") || typed == QLatin1String(","))
            QTest::keyClicks(w->focusWidget(), typed);
        else
            convert(*w, typed);
        QTRY_COMPARE(answerer.seen().size(), texts.size());
    }
    QCOMPARE(answerer.texts(), texts);
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems().join("; ")));
    CHECK_FITS(check);
}

// One case a line.
// clang-format off
void TstFit::update_data()
{
    QTest::addColumn<bool>("euros");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("months");  // chosen before "Actualizar", if any: from, to
    QTest::addColumn<QByteArray>("userFile"); // the user's ipc.csv, if any
    QTest::addColumn<QString>("message");     // the box "Actualizar" brings up, if any

    QTest::newRow("1000 pesetas, as opened") << false << "1000" << QStringList() << QByteArray() << QString();
    QTest::newRow("the most pesetas over the peseta's years")
        << false << "99999999" << QStringList{"1954-03", "2001-12"} << QByteArray() << QString();
    QTest::newRow("the most euros over the whole series")
        << true << "9999999999" << QStringList{"1954-03", "2026-09"} << QByteArray() << QString();
    QTest::newRow("euros with the most decimals, back in time")
        << true << "99999.9999" << QStringList{"2026-09", "1954-09"} << QByteArray() << QString();
    QTest::newRow("newer figures from the user's file")
        << false << "1000" << QStringList()
        << QByteArray("mes,indice_base2025\n2026-10,105.5\n2026-11,105.9\n2026-12,106.1\n") << QString();
    QTest::newRow("the user's file refused")
        << false << "1000" << QStringList() << QByteArray("mes,indice_base2025\n2026-10,105.5\n2026-10,105.9\n")
        << QString();
    QTest::newRow("a month refused")
        << false << "1000" << QStringList{"1954-01", "2026-09"} << QByteArray()
        << "No hay IPC de enero de 1954: los meses van de marzo de 1954 a septiembre de 2026.";
}
// clang-format on

// The update window in each of its states, and the message it brings up.
void TstFit::update()
{
    QFETCH(bool, euros);
    QFETCH(QString, typed);
    QFETCH(QStringList, months);
    QFETCH(QByteArray, userFile);
    QFETCH(QString, message);

    QTemporaryDir dataFolder;
    QVERIFY(dataFolder.isValid());
    // A user's file in a folder with a long name, as a user's may be.
    const QString path = dataFolder.filePath(QStringLiteral("una carpeta de nombre largo/otra carpeta más/ipc.csv"));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    if (!userFile.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(userFile), userFile.size());
    }
    TActualizacion w(typed, euros, QLocale::system().decimalPoint().toStdString(),
                     userFile.isEmpty() ? IpcSource{} : loadIpcSource(path));
    QVERIFY(showActive(w));
    FitCheck check(QTest::currentDataTag());
    if (!months.isEmpty()) {
        const auto choose = [&w](const char* month, const char* year, const QString& iso) {
            w.findChild<QSpinBox*>(QLatin1String(year))->setValue(iso.left(4).toInt());
            w.findChild<QComboBox*>(QLatin1String(month))->setCurrentIndex(iso.mid(5).toInt() - 1);
        };
        choose("CBMesDesde", "SEAnyoDesde", months.at(0));
        choose("CBMesHasta", "SEAnyoHasta", months.at(1));
        ModalAnswerer answerer({[&check](QWidget* box) {
            check.window(box);
            ModalAnswerer::key(Qt::Key_Enter)(box);
        }});
        QTest::mouseClick(child<QPushButton>(&w, "BActualizar"), Qt::LeftButton);
        QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems().join("; ")));
        QTRY_VERIFY(w.isActiveWindow());
        QCOMPARE(child(&w, "LabResultado")->isVisible(), message.isEmpty());
    }
    // The widest years each year field takes.
    for (const char* year : {"SEAnyoDesde", "SEAnyoHasta"})
        check.lineEdit(child<QSpinBox>(&w, year)->findChild<QLineEdit*>(), QStringLiteral("8888"));
    check.window(&w);
    CHECK_FITS(check);
}

// One case a line.
// clang-format off
void TstFit::yearly_data()
{
    QTest::addColumn<bool>("euros");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("start");    // chosen before "Calcular", if any
    QTest::addColumn<bool>("housing");     // a housing lease signed on 2023-12-01
    QTest::addColumn<QString>("paid");     // paid every month, if any
    QTest::addColumn<QString>("message");  // the box "Calcular" brings up, if any

    QTest::newRow("1000 pesetas, as opened") << false << "1000" << QString() << false << QString() << QString();
    QTest::newRow("the most pesetas since 1954, paid every month")
        << false << "99999999" << "1954-05" << false << "99999999" << QString();
    QTest::newRow("the most euros, a housing lease")
        << true << "9999999999" << "2002-01" << true << QString() << QString();
    QTest::newRow("a reference refused")
        << false << "1000" << "1954-03" << false << QString()
        << "No hay IPC de enero de 1954, el mes de referencia: los meses van de marzo de 1954 a septiembre de 2026.";
}
// clang-format on

// The yearly updates in each of their states, and a message they bring up.
void TstFit::yearly()
{
    QFETCH(bool, euros);
    QFETCH(QString, typed);
    QFETCH(QString, start);
    QFETCH(bool, housing);
    QFETCH(QString, paid);
    QFETCH(QString, message);

    TAnuales w(typed, euros, QLocale::system().decimalPoint().toStdString(), IpcSource{});
    QVERIFY(showActive(w));
    FitCheck check(QTest::currentDataTag());
    if (!start.isEmpty()) {
        child<QSpinBox>(&w, "SEAnyoInicio")->setValue(start.left(4).toInt());
        child<QComboBox>(&w, "CBMesInicio")->setCurrentIndex(start.mid(5).toInt() - 1);
        if (housing) {
            child<QComboBox>(&w, "CBDocumento")->setCurrentIndex(0);
            child<QDateEdit>(&w, "DEFirma")->setDate(QDate(2023, 12, 1));
        }
        if (!paid.isEmpty()) {
            child<QCheckBox>(&w, "CBPagado")->click();
            child<QLineEdit>(&w, "EPagado")->setText(paid);
        }
        ModalAnswerer answerer({[&check](QWidget* box) {
            check.window(box);
            ModalAnswerer::key(Qt::Key_Enter)(box);
        }});
        QTest::mouseClick(child<QPushButton>(&w, "BCalcular"), Qt::LeftButton);
        QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems().join("; ")));
        QTRY_VERIFY(w.isActiveWindow());
        QCOMPARE(child(&w, "LabResultado")->isVisible(), message.isEmpty());
    }
    for (const char* year : {"SEAnyoInicio", "SEAnyoReferencia", "SEAnyoHasta", "SEAnyoDebido"})
        check.lineEdit(child<QSpinBox>(&w, year)->findChild<QLineEdit*>(), QStringLiteral("8888"));
    check.lineEdit(child<QDateEdit>(&w, "DEFirma")->findChild<QLineEdit*>(), QStringLiteral("28/08/2888"));
    check.lineEdit(child<QLineEdit>(&w, "EPagado"), QStringLiteral("99.999.999,99"));
    check.window(&w);
    CHECK_FITS(check);
}

// One case a line.
// clang-format off
void TstFit::interest_data()
{
    QTest::addColumn<bool>("euros");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kind");        // the item of CBClase
    QTest::addColumn<QString>("from");    // DESDE and HASTA chosen before "Calcular", if any
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message"); // the box "Calcular" brings up, if any

    QTest::newRow("1000 pesetas, as opened") << false << "1000" << 0 << QString() << QString() << QString();
    QTest::newRow("the most pesetas over the whole table")
        << false << "99999999" << 1 << "1985-01-01" << "2026-11-30" << QString();
    QTest::newRow("the most euros, mora procesal")
        << true << "9999999999" << 2 << "2001-01-08" << "2026-11-30" << QString();
    QTest::newRow("a day before the table")
        << true << "1000" << 0 << "1984-06-30" << "1990-01-31"
        << "Los intereses correrían desde el 1 de julio de 1984, antes del 1 de enero de 1985, el primer día de la "
           "tabla de tipos.";
}
// clang-format on

// The interest window in each of its states, with a payment listed, and a
// message it brings up.
void TstFit::interest()
{
    QFETCH(bool, euros);
    QFETCH(QString, typed);
    QFETCH(int, kind);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);

    TIntereses w(typed, euros, QLocale::system().decimalPoint().toStdString(), QDate(2026, 12, 1));
    QVERIFY(showActive(w));
    FitCheck check(QTest::currentDataTag());
    child<QComboBox>(&w, "CBClase")->setCurrentIndex(kind);
    if (!from.isEmpty()) {
        child<QDateEdit>(&w, "DEDesde")->setDate(QDate::fromString(from, Qt::ISODate));
        child<QDateEdit>(&w, "DEHasta")->setDate(QDate::fromString(to, Qt::ISODate));
        child<QDateEdit>(&w, "DESentencia")->setDate(QDate::fromString(from, Qt::ISODate));
        child<QDateEdit>(&w, "DEPago")->setDate(QDate(2020, 12, 31));
        child<QLineEdit>(&w, "EImportePago")->setText(QStringLiteral("1"));
        QTest::mouseClick(child<QPushButton>(&w, "BAnadirPago"), Qt::LeftButton);
        ModalAnswerer answerer({[&check](QWidget* box) {
            check.window(box);
            ModalAnswerer::key(Qt::Key_Enter)(box);
        }});
        QTest::mouseClick(child<QPushButton>(&w, "BCalcular"), Qt::LeftButton);
        QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems().join("; ")));
        QTRY_VERIFY(w.isActiveWindow());
        QCOMPARE(child(&w, "LabResultado")->isVisible(), message.isEmpty());
    }
    for (const char* date : {"DEDesde", "DEHasta", "DESentencia", "DEPago"})
        check.lineEdit(child<QDateEdit>(&w, date)->findChild<QLineEdit*>(), QStringLiteral("28/08/2888"));
    check.lineEdit(child<QLineEdit>(&w, "EImportePago"), QStringLiteral("99.999.999,99"));
    check.window(&w);
    CHECK_FITS(check);
}

CAMBIX_WINDOW_TEST_MAIN(TstFit)
#include "tst_fit.moc"
