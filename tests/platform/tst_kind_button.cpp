// SPDX-License-Identifier: MIT
// Buttons of a kind: their glyphs, the modal result they end a dialog with
// however they are pressed, the Close kind closing its window, and glyphs of
// their own.
#include "modal_answerer.h"
#include "platform/kind_button.h"
#include "platform/modal_result.h"

#include <QDialog>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using platform::KindButton;
using platform::ModalResult;
using Kind = KindButton::Kind;

namespace {

// A dialog as the windows build theirs: a field that has the focus, and the
// button under test with a clicked handler of the window's own.
struct Dialog {
    QDialog dialog;
    QLineEdit* field = new QLineEdit(&dialog);
    KindButton* button = new KindButton(&dialog);
    int handlerCalls = 0;
    QWidget* focusInHandler = nullptr;

    explicit Dialog(Kind kind, const QString& caption)
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        layout->addWidget(button);
        button->setText(caption);
        button->setKind(kind);
        QObject::connect(button, &QPushButton::clicked, &dialog, [this] {
            ++handlerCalls;
            focusInHandler = dialog.focusWidget();
        });
        field->setFocus();
    }
};

} // namespace

class TestKindButton : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }
    void standardGlyphs_data();
    void standardGlyphs();
    void pressingEndsTheDialog_data();
    void pressingEndsTheDialog();
    void handlerMayEndTheDialogItself();
    void closeKindClosesItsWindow_data();
    void closeKindClosesItsWindow();
    void spacingWidensTheButton();
};

// One case a line.
// clang-format off
void TestKindButton::standardGlyphs_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<ModalResult>("result");
    // What Qt's Fusion style draws for the kind; it has no retry or ignore
    // glyph, and the buttons show a reload and a forward arrow instead.
    QTest::addColumn<QStyle::StandardPixmap>("glyph");

    QTest::newRow("close") << Kind::Close << ModalResult::None << QStyle::SP_DialogCloseButton;
    QTest::newRow("ignore") << Kind::Ignore << ModalResult::Ignore << QStyle::SP_ArrowForward;
    QTest::newRow("retry") << Kind::Retry << ModalResult::Retry << QStyle::SP_BrowserReload;
    QTest::newRow("ok") << Kind::Ok << ModalResult::Ok << QStyle::SP_DialogOkButton;
}
// clang-format on

void TestKindButton::standardGlyphs()
{
    QFETCH(Kind, kind);
    QFETCH(ModalResult, result);
    QFETCH(QStyle::StandardPixmap, glyph);

    KindButton button;
    button.setKind(kind);
    QCOMPARE(button.modalResult(), result);
    QCOMPARE(button.iconSize(), QSize(16, 16));

    // The very pixels of the style's own icon (offscreen, no icon theme is
    // asked), in every look, at the ratios of common screens, where the
    // style picks a picture of another size or scales one.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon standard = fusion->standardIcon(glyph);
    QVERIFY(!standard.isNull());
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            const QImage drawn = button.icon().pixmap(button.iconSize(), ratio, mode).toImage();
            const QImage expected = standard.pixmap(button.iconSize(), ratio, mode).toImage();
            QVERIFY2(!drawn.isNull() && drawn == expected,
                     qPrintable(QStringLiteral("at %1x, mode %2").arg(ratio).arg(int(mode))));
        }
    }

    // Each kind has a glyph of its own.
    for (const Kind other : {Kind::Close, Kind::Ignore, Kind::Retry, Kind::Ok}) {
        if (other == kind)
            continue;
        KindButton another;
        another.setKind(other);
        QVERIFY(another.icon().pixmap(16).toImage() != button.icon().pixmap(16).toImage());
    }
}

// One case a line.
// clang-format off
void TestKindButton::pressingEndsTheDialog_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("code");

    QTest::newRow("retry, click") << Kind::Retry << "&Valor Euro o Salir"
                                  << "click" << 4;
    QTest::newRow("retry, mnemonic") << Kind::Retry << "&Valor Euro o Salir"
                                     << "mnemonic" << 4;
    QTest::newRow("ignore, space") << Kind::Ignore << "&Continuar"
                                   << "space" << 5;
    QTest::newRow("ignore, mnemonic") << Kind::Ignore << "&Continuar"
                                      << "mnemonic" << 5;
    QTest::newRow("ok, enter on the default button") << Kind::Ok << "OK"
                                                     << "default" << 1;
    QTest::newRow("ok, click() from code") << Kind::Ok << "OK"
                                           << "code" << 1;
    QTest::newRow("close, click") << Kind::Close << "&Salir"
                                  << "click" << int(ModalResult::Cancel);
}
// clang-format on

void TestKindButton::pressingEndsTheDialog()
{
    QFETCH(Kind, kind);
    QFETCH(QString, caption);
    QFETCH(QString, how);
    QFETCH(int, code);

    Dialog form(kind, caption);
    form.button->setDefault(how == "default");
    QWidget* focusBefore = nullptr;
    ModalAnswerer answerer({[&](QWidget* modal) {
        QVERIFY(modal == &form.dialog);
        focusBefore = QApplication::focusWidget();
        if (how == "click") {
            QTest::mouseClick(form.button, Qt::LeftButton);
        } else if (how == "mnemonic") {
            const QChar letter = caption.at(caption.indexOf(u'&') + 1);
            QTest::keyClick(form.field, Qt::Key(letter.toUpper().unicode()), Qt::AltModifier);
        } else if (how == "space") {
            form.button->setFocus();
            focusBefore = form.button;
            QTest::keyClick(form.button, Qt::Key_Space);
        } else if (how == "default") {
            QTest::keyClick(form.field, Qt::Key_Return);
        } else {
            static_cast<QAbstractButton*>(form.button)->click();
        }
    }});

    const ModalResult result = platform::showModal(form.dialog);

    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems().join(u'\n')));
    QCOMPARE(int(result), code);
    if (kind != Kind::Close) {
        // The window's handler ran once.
        QCOMPARE(form.handlerCalls, 1);
    }
    // A mnemonic presses the button without taking the focus.
    if (how == "mnemonic")
        QCOMPARE(form.focusInHandler, focusBefore);
}

void TestKindButton::handlerMayEndTheDialogItself()
{
    Dialog form(Kind::Retry, QStringLiteral("&Valor Euro o Salir"));
    QObject::connect(form.button, &QPushButton::clicked, &form.dialog, [&form] { form.dialog.done(2); });
    ModalAnswerer answerer({[&form](QWidget*) { QTest::mouseClick(form.button, Qt::LeftButton); }});
    QCOMPARE(platform::showModal(form.dialog), ModalResult::Cancel);
    QVERIFY(answerer.problems().isEmpty());
}

// One case a line.
// clang-format off
void TestKindButton::closeKindClosesItsWindow_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("click") << "click";
    QTest::newRow("space") << "space";
    QTest::newRow("mnemonic") << "mnemonic";
}
// clang-format on

namespace {

class CountingWindow : public QWidget {
public:
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeRequests;
        QWidget::closeEvent(event);
    }
};

} // namespace

void TestKindButton::closeKindClosesItsWindow()
{
    QFETCH(QString, how);

    CountingWindow window;
    auto* field = new QLineEdit(&window);
    auto* button = new KindButton(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(button);
    button->setText(QStringLiteral("&Salir"));
    button->setKind(Kind::Close);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();

    if (how == "click") {
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (how == "space") {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    } else {
        QTest::keyClick(field, Qt::Key_S, Qt::AltModifier);
    }
    QTRY_VERIFY(!window.isVisible());
    QCOMPARE(window.closeRequests, 1);
}

void TestKindButton::spacingWidensTheButton()
{
    KindButton button;
    button.setText(QStringLiteral("&Valor Euro o Salir"));
    button.setKind(Kind::Retry);
    const int before = button.sizeHint().width();
    button.setSpacing(10);
    QCOMPARE(button.sizeHint().width(), before + 6);
    button.setSpacing(4);
    QCOMPARE(button.sizeHint().width(), before);
}

QTEST_MAIN(TestKindButton)

#include "tst_kind_button.moc"
