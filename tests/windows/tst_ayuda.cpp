// SPDX-License-Identifier: MIT
// The help window: each command of the "Ayuda" menu opens a fresh one with
// exactly its memo, the notes scroll to every line, and only "OK" and the
// close box end it.
#include "modal_answerer.h"
#include "window_test.h"
#include "windows/m_ayuda.h"
#include "windows/present.h"

#include "platform/modal_result.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace {

const QStringList kMemos = {"MemAutor", "MemGraf", "MemProg"};

QStringList visibleMemos(QWidget* help)
{
    QStringList visible;
    for (const QString& name : kMemos) {
        if (help->findChild<QPlainTextEdit*>(name)->isVisible())
            visible << name;
    }
    return visible;
}

// Whether a given line of the memo, wrapped or not, lies wholly inside its
// viewport: from the cursor at its start to the cursor at its end.
bool lineShown(QPlainTextEdit* memo, int line)
{
    const QTextBlock block = memo->document()->findBlockByNumber(line);
    QTextCursor end(block);
    end.movePosition(QTextCursor::EndOfBlock);
    return memo->viewport()->rect().contains(memo->cursorRect(QTextCursor(block)))
           && memo->viewport()->rect().contains(memo->cursorRect(end));
}

const QStringList kContactLines = {
    "",
    "  Si tiene alguna consulta o alguna idea que ",
    "  quiera realizar contacte conmigo:",
    "",
    "             Proyecto Cambix",
    "             Conversor de pesetas a euros",
    "             https://cambix.example.org",
    "",
    " E_Mail: cambix@example.org",
};

const QStringList kDisplayLines = {
    "  El modo grafico ideal para visualizar este ",
    "  programa es:",
    "        Tarjeta: VGA o SuperVGA",
    "        Resolución: 800 x 600",
    "        Paleta colores: Alta densidad (16Bits)",
    "        Fuentes: Pequeñas",
    "",
    "    Con otras configuraciones tambien se ",
    "    podra ver, pero no tan  bien.",
};

const QStringList kNotesLines = {
    "",
    "            - COSAS A TENER EN CUENTA -",
    "",
    " En la ficha Presentación: El campo \"Valor\" de-",
    " be rellenarse totalmente, si quiere darle un va-",
    " lor entero rellene la parte decimal con ceros (0)",
    "  Si no lo hace asi se producira una EXCEPCION",
    " siga las instrucciones para volver al programa.",
    "",
    " En la ficha Aplicación: En el campo \" Euros a",
    " Pesetas \" introduzca solamente caracteres nu-",
    " mericos, utilizando como separador decimal el",
    " punto ( . ) ",
    "       El valor maximo de Ptas. a transformar en ",
    " Euros sera de 99.999.999 Ptas. El valor de Eu-",
    " ros maximo para transformar en Pesetas sera",
    " de:",
    "           9.999.999.999 sin decimales.",
    "           99.999.999'99 con decimales.",
    "   ",
    " Programa realizado en lenguaje C++ con la bi-",
    " blioteca Qt 6. Se prueba en Linux (Debian 12),",
    " y la versión para Windows, bajo Wine.",
};

} // namespace

class TstAyuda : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }
    void menuOffersTheThreeCommands();
    void eachCommandShowsOnlyItsMemo_data();
    void eachCommandShowsOnlyItsMemo();
    void everyOpeningIsAFreshWindow();
    void texts_data();
    void texts();
    void notesScrollToEveryLine_data();
    void notesScrollToEveryLine();
    void endsOnlyByOkOrCloseBox_data();
    void endsOnlyByOkOrCloseBox();
    void frame();
};

void TstAyuda::menuOffersTheThreeCommands()
{
    TFicha1 w;
    auto* menu = w.findChild<QMenu*>("Ayuda1");
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("&Ayuda"));
    QStringList commands;
    for (QAction* action : menu->actions())
        commands << action->objectName() + "=" + action->text();
    QCOMPARE(commands, (QStringList{"Sobreelautor1=Sobre el autor", "Sobreelprograma1=Sobre el programa",
                                    "ModoGrafico1=Modo Grafico"}));
}

// One case a line.
// clang-format off
void TstAyuda::eachCommandShowsOnlyItsMemo_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("memo");
    QTest::newRow("Sobre el autor") << "Sobreelautor1"
                                    << "MemAutor";
    QTest::newRow("Sobre el programa") << "Sobreelprograma1"
                                       << "MemProg";
    QTest::newRow("Modo Grafico") << "ModoGrafico1"
                                  << "MemGraf";
}
// clang-format on

void TstAyuda::eachCommandShowsOnlyItsMemo()
{
    QFETCH(QString, command);
    QFETCH(QString, memo);

    TFicha1 w;
    QVERIFY(showActive(w));
    QStringList shown;
    QString focus;
    QPointer<QWidget> help;
    bool blocked = false;
    ModalAnswerer answers({[&](QWidget* modal) {
        help = modal;
        shown = visibleMemos(modal);
        focus = modal->focusWidget() ? modal->focusWidget()->objectName() : QString();
        // The presentation window takes no input meanwhile.
        blocked = modal->windowModality() == Qt::ApplicationModal;
        ModalAnswerer::key(Qt::Key_Enter)(modal);
    }});
    w.findChild<QAction*>(command)->trigger();

    QCOMPARE(answers.seenNames(), QStringList{"Ayuda"});
    QCOMPARE(answers.seen().first().title, QStringLiteral("Ayuda"));
    QCOMPARE(shown, QStringList{memo});
    QCOMPARE(focus, QStringLiteral("BotonOk"));
    QVERIFY(blocked);
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join("; ")));
    // Gone as soon as it closes; the presentation window stays.
    QVERIFY(help.isNull());
    QVERIFY(w.isVisible());
}

void TstAyuda::everyOpeningIsAFreshWindow()
{
    TFicha1 w;
    QVERIFY(showActive(w));
    QPointer<QWidget> first;
    int secondScroll = -1;
    bool secondMarked = true;
    ModalAnswerer answers({
        [&](QWidget* modal) {
            first = modal;
            // Leave traces a reused window would carry into the next opening.
            modal->setProperty("opened", true);
            modal->findChild<QPlainTextEdit*>("MemProg")->verticalScrollBar()->setValue(1000);
            ModalAnswerer::key(Qt::Key_Enter)(modal);
        },
        [&](QWidget* modal) {
            secondMarked = modal->property("opened").isValid();
            secondScroll = modal->findChild<QPlainTextEdit*>("MemProg")->verticalScrollBar()->value();
            ModalAnswerer::key(Qt::Key_Enter)(modal);
        },
    });
    auto* command = w.findChild<QAction*>("Sobreelprograma1");
    command->trigger();
    QVERIFY(first.isNull());
    command->trigger();

    QCOMPARE(answers.seenNames(), (QStringList{"Ayuda", "Ayuda"}));
    QVERIFY(!secondMarked);
    QCOMPARE(secondScroll, 0);
}

// One case a line.
// clang-format off
void TstAyuda::texts_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("contact") << "MemAutor" << kContactLines;
    QTest::newRow("display mode") << "MemGraf" << kDisplayLines;
    QTest::newRow("notes") << "MemProg" << kNotesLines;
}
// clang-format on

// The layout file carries these texts; blanks at either end of a line are
// easily lost on the way.
void TstAyuda::texts()
{
    QFETCH(QString, memo);
    QFETCH(QStringList, lines);

    TAyuda help;
    auto* edit = help.findChild<QPlainTextEdit*>(memo);
    QCOMPARE(edit->toPlainText().split(u'\n'), lines);
    QVERIFY(edit->isReadOnly());
}

// One case a line.
// clang-format off
void TstAyuda::notesScrollToEveryLine_data()
{
    QTest::addColumn<int>("pixels"); // the notes' font size; 0: as the layout has it
    QTest::addColumn<bool>("wraps");
    QTest::newRow("as designed") << 0 << false;
    // A line wider than the memo goes on below, inside it.
    QTest::newRow("a font too wide for the lines") << 22 << true;
}
// clang-format on

// The notes keep their given lines; only a line wider than the memo wraps,
// and never leaves text to the right: no sideways scroll bar, and the
// vertical one reaches every line.
void TstAyuda::notesScrollToEveryLine()
{
    QFETCH(int, pixels);
    QFETCH(bool, wraps);

    TAyuda help;
    help.ui.MemProg->setVisible(true);
    QPlainTextEdit* notes = help.ui.MemProg;
    if (pixels > 0) {
        QFont font = notes->font();
        font.setPixelSize(pixels);
        notes->setFont(font);
    }
    QVERIFY(showActive(help));

    QCOMPARE(notes->document()->blockCount(), 23);
    QCOMPARE(notes->geometry(), QRect(2, 2, 341, 165));
    QCOMPARE(notes->document()->lineCount() > notes->document()->blockCount(), wraps);
    QVERIFY(!notes->horizontalScrollBar()->isVisible());
    QCOMPARE(notes->horizontalScrollBar()->maximum(), 0);
    QVERIFY(notes->verticalScrollBar()->isVisible());
    QVERIFY(lineShown(notes, 0));
    QVERIFY(!lineShown(notes, 22));

    notes->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    QVERIFY(lineShown(notes, 22));
}

// One case a line.
// clang-format off
void TstAyuda::endsOnlyByOkOrCloseBox_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<platform::ModalResult>("result");
    QTest::newRow("Enter") << "Enter" << platform::ModalResult::Ok;
    QTest::newRow("Space") << "Space" << platform::ModalResult::Ok;
    QTest::newRow("OK clicked") << "click" << platform::ModalResult::Ok;
    QTest::newRow("Escape ignored, then Enter") << "Escape" << platform::ModalResult::Ok;
    QTest::newRow("close box") << "close box" << platform::ModalResult::Cancel;
}
// clang-format on

void TstAyuda::endsOnlyByOkOrCloseBox()
{
    QFETCH(QString, way);
    QFETCH(platform::ModalResult, result);

    TAyuda help;
    help.ui.MemAutor->setVisible(true);
    bool openAfterEscape = false;
    ModalAnswerer answers({[&](QWidget* modal) {
        auto* ok = modal->findChild<QPushButton*>("BotonOk");
        if (way == "Enter") {
            ModalAnswerer::key(Qt::Key_Enter)(modal);
        } else if (way == "Space") {
            QTest::keyClick(ok, Qt::Key_Space);
        } else if (way == "click") {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else if (way == "Escape") {
            ModalAnswerer::key(Qt::Key_Escape)(modal);
            QCoreApplication::processEvents();
            openAfterEscape = modal->isVisible();
            ModalAnswerer::key(Qt::Key_Enter)(modal);
        } else {
            ModalAnswerer::closeBox()(modal);
        }
    }});

    QCOMPARE(platform::showModal(help), result);
    QCOMPARE(answers.seenNames(), QStringList{"Ayuda"});
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join("; ")));
    if (way == "Escape")
        QVERIFY(openAfterEscape);
}

void TstAyuda::frame()
{
    TAyuda help;
    QVERIFY(showActive(help));
    QCOMPARE(help.size(), QSize(358, 213));
    QCOMPARE(help.minimumSize(), help.maximumSize());
    const Qt::WindowFlags flags = help.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)));
    QVERIFY(!help.windowIcon().isNull());
    QVERIFY(help.ui.BotonOk->isDefault());
    QCOMPARE(help.ui.BotonOk->text(), QStringLiteral("OK"));
    QCOMPARE(visibleMemos(&help), QStringList());
    // The notes are written in the window's own font.
    QCOMPARE(help.ui.MemProg->font(), help.font());
}

CAMBIX_WINDOW_TEST_MAIN(TstAyuda)
#include "tst_ayuda.moc"
