// SPDX-License-Identifier: MIT
#include "windows/aplicc.h"

#include <algorithm>

#include <QDateTime>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>

#include "conversion/answer.h"
#include "platform/focus_ring.h"
#include "platform/fonts.h"
#include "platform/modal_result.h"
#include "platform/pictures.h"
#include "shell/message_boxes.h"

namespace {

// The room the unit of a result keeps after a number wide enough to push it
// right: the layout's usual gap between controls.
constexpr int kUnitGap = 8;

// What Lab_EPtas shows until an amount field changes: nothing typed yet.
const QString kNothingTyped = QStringLiteral("nada");

const QString kTypeAValuePesetas = QStringLiteral(" Tiene que introducir un valor. ");
const QString kTypeAValueEuros = QStringLiteral("Tiene que introducir un valor. ");
const QString kTypeSomeValue = QStringLiteral("Tiene que introducir algun valor.");
const QString kRepeatedPoint = QStringLiteral(" Ha repetido el punto separador, suprima uno.");
const QString kInvalidCharacter = QStringLiteral(" Ha introducido un caracter no valido.");
const QString kSeparatorIsPoint = QStringLiteral(" El separador decimal es el Punto \".\" ");
const QString kPesetasHaveNoDecimals = QStringLiteral(" No se puede pegar «%1»: las pesetas no llevan decimales.");
const QString kEurosHaveOneSeparator =
    QStringLiteral(" No se puede pegar «%1»: los euros llevan un solo separador, el decimal.");

// The keys that open a control's context menu: the menu key, and Shift+F10
// as on Windows and in GTK. On X11 Qt turns neither into a context-menu
// event by itself.
bool isMenuKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Menu && modifiers == Qt::NoModifier)
           || (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

} // namespace

TFicha2::TFicha2(conversion::Rate rate, justificante::RateSource rateSource, const QString& rateSentence,
                 QWidget* parent)
    // A dialog border with a caption and nothing else: no system menu, no
    // close box.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ValorEuro(rate)
    , rateSource(rateSource)
    , resultActions(this)
{
    platform::setUpLayout(this, [this] { ui.setupUi(this); });
    resultActions.setResultLabel(ui.Label1);
    setFixedSize(564, 229);
    unitLeft = ui.Label2->x();
    ui.LabVactEuro->setCaption(rateSentence);

    ui.BOtrat->setKind(platform::KindButton::Kind::Retry);
    ui.BOtrat->setSpacing(10);
    ui.Bver->setGlyph(
        platform::pictureIcon(QStringLiteral(":/cambix/check.argb"), QStringLiteral(":/cambix/check-disabled.argb")),
        QSize(18, 18));
    ui.Bver->setSpacing(10);
    // "&Ver" keeps its underlined V, but Alt+V must always press "Valor Euro
    // o Salir": two buttons sharing a mnemonic would only take turns at the
    // focus, so "Ver" gets no shortcut of its own.
    ui.Bver->setShortcut(QKeySequence());

    radioItems.addButton(ui.RadioGrupo1_0, 0);
    radioItems.addButton(ui.RadioGrupo1_1, 1);
    radioItems.setExclusive(true);

    // The amount fields hold their rule themselves (platform::AmountEdit);
    // the window says what became of a key or why a paste was refused. The
    // euro field takes no Backspace: it is a character outside the rule.
    ui.EEuroscad->setNotation(platform::AmountEdit::Notation::Decimal);
    ui.EEuroscad->setBackspaceDeletes(false);
    connect(ui.EPtascad, &platform::AmountEdit::keyOverruled, this, &TFicha2::EPtascadKeyPress);
    connect(ui.EEuroscad, &platform::AmountEdit::keyOverruled, this, &TFicha2::EEuroscadKeyPress);
    for (platform::AmountEdit* field : {ui.EPtascad, ui.EEuroscad}) {
        connect(field, &platform::AmountEdit::pasteRefused, this,
                [this, field](platform::AmountEdit::Refusal refusal, const QString& named) {
                    pasteRefused(*field, refusal, named);
                });
        field->installEventFilter(this);
    }
    // These take Ctrl+C for their own selection; without one it copies the
    // result (ResultActions::copyResult).
    for (QWidget* control :
         {static_cast<QWidget*>(ui.Label1), static_cast<QWidget*>(ui.MemoInfo1), static_cast<QWidget*>(ui.MemoInfo2)})
        control->installEventFilter(this);

    // Checking an item chooses, however it gets checked: a click, Space, or
    // a screen reader's "toggle" action, which checks it without a click.
    connect(&radioItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGrupo1Click();
    });
    connect(ui.Bver, &QPushButton::clicked, this, &TFicha2::BverClick);
    connect(ui.BIniciar, &QPushButton::clicked, this, &TFicha2::BiniciarClick);
    connect(ui.BOtrat, &QPushButton::clicked, this, &TFicha2::BOtratClick);
    connect(ui.EPtascad, &QLineEdit::textChanged, this, &TFicha2::EPtascadChange);
    connect(ui.EEuroscad, &QLineEdit::textChanged, this, &TFicha2::EEuroscadChange);

    // The result's menu, on the number and on its unit. The keyboard opens
    // it on Label1, a Tab stop (eventFilter).
    for (QLabel* result : {static_cast<QLabel*>(ui.Label1), static_cast<QLabel*>(ui.Label2)}) {
        result->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(result, &QWidget::customContextMenuRequested, this,
                [this, result](const QPoint& position) { Label1ContextPopup(result->mapToGlobal(position)); });
    }

    platform::keepFocusVisible(this);
    readDecimalSeparator();
    showAmount();
    ui.BOtrat->setFocus();
}

TFicha2::~TFicha2() = default;

void TFicha2::setDialogs(justificante::Dialogs dialogs)
{
    resultActions.setDialogs(std::move(dialogs));
}

int TFicha2::itemIndex() const
{
    return radioItems.checkedId();
}

void TFicha2::setItemIndex(int index)
{
    if (QAbstractButton* item = radioItems.button(index)) {
        item->setChecked(true);
        return;
    }
    // An exclusive group always keeps one button checked; "none chosen"
    // needs it relaxed for a moment. setChecked fires no click.
    radioItems.setExclusive(false);
    if (QAbstractButton* checked = radioItems.checkedButton())
        checked->setChecked(false);
    radioItems.setExclusive(true);
}

// The default locale's decimal separator, which is the system's unless the
// program sets another, as UTF-8 for every writer of a figure: any one
// character, also outside Latin-1 (Arabic's "٫"); a point for anything
// longer, as the three-decimal cut takes a separator of one character
// (conversion.h).
void TFicha2::readDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    decimalSeparator = point.size() == 1 ? point.toStdString() : std::string(".");
}

void TFicha2::RadioGrupo1Click()
{
    const int index = itemIndex();
    if (index != 0 && index != 1)
        return;
    QLineEdit* const chosen = index == 0 ? ui.EPtascad : ui.EEuroscad;
    QLineEdit* const other = index == 0 ? ui.EEuroscad : ui.EPtascad;

    resultActions.forget();
    chosen->show();
    chosen->setText(QStringLiteral("0"));
    ui.LabInfo1->hide();
    ui.MemoInfo1->setVisible(index == 0);
    ui.MemoInfo2->setVisible(index == 1);
    chosen->setFocus();
    ui.Bver->show();
    other->hide();
    ui.Label1->hide();
    ui.Label2->hide();
    ui.RadioGrupo1->hide();
}

namespace {

// What differs between the two directions; the steps of BverClick are the
// same.
struct DirectionRow {
    conversion::Direction direction;
    platform::AmountEdit* Ui::TFicha2::*field;
    QString unitCaption;  // Label2's caption
    QString nothingTyped; // message while no amount field has changed
    QString zero;         // message when the amount converts to zero
};

const DirectionRow kPesetasToEuros{conversion::Direction::PesetasToEuros, &Ui::TFicha2::EPtascad,
                                   QStringLiteral(" EUROS "), kTypeAValuePesetas, kTypeAValuePesetas};
const DirectionRow kEurosToPesetas{conversion::Direction::EurosToPesetas, &Ui::TFicha2::EEuroscad,
                                   QStringLiteral(" PTAS. "), kTypeAValueEuros, kTypeSomeValue};

const DirectionRow* directionOf(int itemIndex)
{
    switch (itemIndex) {
    case 0: return &kPesetasToEuros;
    case 1: return &kEurosToPesetas;
    default: return nullptr;
    }
}

} // namespace

void TFicha2::BverClick()
{
    const DirectionRow* direction = directionOf(itemIndex());
    if (!direction)
        return;
    QLineEdit* const field = ui.*direction->field;
    if (!amountChanged) {
        shell::showMessage(direction->nothingTyped);
        field->setFocus();
        return;
    }
    conversion::Request request{
        .direction = direction->direction,
        .amount = amountText.toStdString(),
        .rate = ValorEuro,
        .rateTyped = rateSource == justificante::RateSource::Typed,
        .decimalSeparator = decimalSeparator,
        .when = justificante::moment(QDateTime::currentDateTime()),
        .program = justificante::programName().toStdString(),
    };
    conversion::Answer answer = conversion::answer(request);
    switch (answer.outcome) {
    case conversion::Outcome::Result:
        showResult(answer, direction->unitCaption);
        resultActions.show(std::move(request), std::move(answer));
        return;
    case conversion::Outcome::Refusal: shell::showMessage(direction->zero); break;
    case conversion::Outcome::Malformed:
        // "1..5" or "1.2.3" is not an amount: say which point is wrong rather
        // than guess what was meant. The filters keep anything else out; should
        // something arrive, it is refused, never half-read. An earlier result
        // stays.
        shell::showMessage(amountText.count(u'.') > 1 ? kRepeatedPoint : kInvalidCharacter);
        break;
    }
    field->setFocus();
}

// The number and its unit in the two result labels; their tool tip gives the
// full value and the amount as it is paid.
void TFicha2::showResult(const conversion::Answer& answer, const QString& unitCaption)
{
    const QString tip = QString::fromStdString(answer.fullLine + "\n" + answer.payableLine);
    ui.Label1->setCaption(QString::fromStdString(answer.shown));
    ui.Label2->setCaption(unitCaption);
    placeUnit();
    ui.Label1->setToolTip(tip);
    ui.Label2->setToolTip(tip);
    ui.Label1->show();
    ui.Label2->show();
}

// The unit stays where the layout puts it while the number leaves room; a
// wider number (exact results run to sixteen characters, "1663859999833,61")
// pushes it right, the layout's usual gap of 8 pixels after the number, as far
// as the window's edge allows.
void TFicha2::placeUnit()
{
    const int clear = ui.Label1->geometry().right() + 1 + kUnitGap;
    const int left = std::min(std::max(unitLeft, clear), width() - ui.Label2->width());
    ui.Label2->move(left, ui.Label2->y());
}

void TFicha2::BiniciarClick()
{
    ui.EPtascad->hide();
    ui.EEuroscad->hide();
    ui.EEuroscad->setText(QStringLiteral("0"));
    ui.EPtascad->setText(QStringLiteral("0"));
    ui.LabInfo1->show();
    ui.MemoInfo1->hide();
    ui.MemoInfo2->hide();
    ui.RadioGrupo1->show();
    // A group box takes no focus of its own; its first item stands for it,
    // whichever item was used last time.
    ui.RadioGrupo1_0->setFocus();
    setItemIndex(-1);
    ui.Bver->hide();
    ui.Label1->hide();
    ui.Label2->hide();
    resultActions.forget();
}

void TFicha2::BOtratClick()
{
    // The retry-kind button ends the modal show with this same result.
    setResult(int(platform::ModalResult::Retry));
}

void TFicha2::EPtascadChange()
{
    amountFieldChanged(*ui.EPtascad);
}

void TFicha2::EEuroscadChange()
{
    amountFieldChanged(*ui.EEuroscad);
}

// The field's text is the amount "Ver" converts, whichever field it is: after
// "Inicilizar" both fields are reset to "0", and the last one reset holds the
// amount until the user types.
void TFicha2::amountFieldChanged(const QLineEdit& field)
{
    amountText = field.text();
    amountChanged = true;
    showAmount();
}

void TFicha2::showAmount()
{
    ui.Lab_EPtas->setCaption(amountChanged ? amountText : kNothingTyped);
}

// The peseta field refuses without a word.
void TFicha2::EPtascadKeyPress(QChar, platform::AmountEdit::KeyVerdict) {}

void TFicha2::EEuroscadKeyPress(QChar typed, platform::AmountEdit::KeyVerdict verdict)
{
    switch (verdict) {
    case platform::AmountEdit::KeyVerdict::Replaced: // a comma, typed as the point
        shell::showMessage(kSeparatorIsPoint);
        break;
    case platform::AmountEdit::KeyVerdict::Refused:
        // The minus and the slash, which sit between the comma and the
        // digits, go without a word; anything else refused, Backspace
        // included, is said to be invalid.
        if (typed != u'-' && typed != u'/') {
            shell::showMessage(kInvalidCharacter);
            ui.EEuroscad->setFocus();
        }
        break;
    }
}

// A pasted or dropped text the field would misread: it keeps what it had,
// and the message names the text.
void TFicha2::pasteRefused(QLineEdit& field, platform::AmountEdit::Refusal refusal, const QString& named)
{
    switch (refusal) {
    case platform::AmountEdit::Refusal::DecimalsInWhole: shell::showMessage(kPesetasHaveNoDecimals.arg(named)); break;
    case platform::AmountEdit::Refusal::TwoSeparators: shell::showMessage(kEurosHaveOneSeparator.arg(named)); break;
    }
    field.setFocus();
}

// The result's menu opens only while a result is shown (ResultActions).
void TFicha2::Label1ContextPopup(const QPoint& position)
{
    resultActions.popup(position);
}

bool TFicha2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)
        && resultActions.copyResult(qobject_cast<QWidget*>(watched)))
        return true;
    if (watched == ui.Label1 && event->type() == QEvent::KeyPress && isMenuKey(*static_cast<QKeyEvent*>(event))) {
        Label1ContextPopup(ui.Label1->mapToGlobal(QPoint(0, ui.Label1->height())));
        return true;
    }

    return QDialog::eventFilter(watched, event);
}

void TFicha2::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        readDecimalSeparator();
    QDialog::changeEvent(event);
}

void TFicha2::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) && resultActions.copyResult(focusWidget())) {
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A focused button has taken its own Enter already; any other
            // Enter presses "Ver". QDialog would press whichever button it
            // last took for the default, and when the window is shown it
            // takes "Valor Euro o Salir" for it, focused or not.
            if (ui.Bver->isVisible() && ui.Bver->isEnabled())
                ui.Bver->click();
            event->accept();
            return;
        case Qt::Key_Escape:
            // No Cancel button here: Escape closes nothing, only "Valor
            // Euro o Salir" does.
            event->accept();
            return;
        default: break;
        }
    }
    QDialog::keyPressEvent(event);
}
