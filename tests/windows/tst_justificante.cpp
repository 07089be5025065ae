// SPDX-License-Identifier: MIT
// The result's context menu in the conversion window, and the justificante
// it saves and prints, read back from the PDF with poppler-utils (pdftotext,
// pdffonts, pdfinfo) as any other reader of the file would.
//
// The window is driven as a user drives it: the menu opens by a right click
// through the window, or by the menu key or Shift+F10 on the result, and its
// entries are chosen with the arrow keys and Enter. The save and print
// dialogs are answered by the test (TFicha2::setDialogs) except where the
// standard ones are checked to open and to cancel.
//
// main() sets the numeric locale to Spain's, so results read "6,010".

#include "annual_update/record.h"
#include "conversion/answer.h"
#include "interest/record.h"
#include "modal_answerer.h"
#include "pdf_text.h"
#include "window_test.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <optional>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/mask_edit.h"
#include "windows/aplicc.h"
#include "windows/justificante.h"
#include "windows/present.h"

namespace {

enum Direction { Pesetas = 0, Euros = 1 };

// The ways a user opens the result's menu.
enum class Opening { RightClick, MenuKey, ShiftF10, TabThenShiftF10 };

const QStringList kEntries{QStringLiteral("Copiar"),
                           QStringLiteral("Copiar importe a pagar"),
                           QStringLiteral("Copiar en letra"),
                           QStringLiteral("Guardar justificante…"),
                           QStringLiteral("Imprimir justificante…"),
                           QStringLiteral("Actualizar con el IPC…"),
                           QStringLiteral("Actualizaciones anuales…"),
                           QStringLiteral("Intereses…")};
enum Entry { Copy = 0, CopyPayment = 1, CopyInWords = 2, Save = 3, Print = 4 };

QLabel* result(QWidget* window)
{
    return child<QLabel>(window, "Label1");
}

QMenu* resultMenu(QWidget* window)
{
    return child<QMenu>(window, "ResultMenu");
}

// Chooses a direction, types the amount and presses Enter, as a user does.
bool convert(QWidget* window, int direction, const QString& amount)
{
    auto* item = child<QRadioButton>(window, direction == Pesetas ? "RadioGrupo1_0" : "RadioGrupo1_1");
    QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(8, item->height() / 2));
    QLineEdit* field = child<QLineEdit>(window, direction == Pesetas ? "EPtascad" : "EEuroscad");
    if (!QTest::qWaitFor([&] { return field->hasFocus(); }))
        return false;
    QTest::keyClicks(field, amount);
    QTest::keyClick(field, Qt::Key_Return);
    return QTest::qWaitFor([&] { return result(window)->isVisible(); });
}

// Opens the result's menu the given way, through the window as the window
// system hands clicks and keys to it.
void open(QWidget* window, Opening opening)
{
    QLabel* const label = result(window);
    QWindow* const handle = window->windowHandle();
    switch (opening) {
    case Opening::RightClick:
        QTest::mouseClick(handle, Qt::RightButton, Qt::NoModifier, label->mapTo(window, label->rect().center()));
        return;
    case Opening::MenuKey:
        label->setFocus(Qt::TabFocusReason);
        QTest::keyClick(handle, Qt::Key_Menu);
        return;
    case Opening::ShiftF10:
        label->setFocus(Qt::TabFocusReason);
        QTest::keyClick(handle, Qt::Key_F10, Qt::ShiftModifier);
        return;
    case Opening::TabThenShiftF10:
        // From the button that has the focus after a result, Tab goes round
        // the window's Tab stops to the result.
        for (int i = 0; i < 12 && !label->hasFocus(); ++i)
            QTest::keyClick(handle, Qt::Key_Tab);
        QTest::keyClick(handle, Qt::Key_F10, Qt::ShiftModifier);
        return;
    }
}

// The controls the window shows, and where.
QMap<const QWidget*, QRect> shownControls(QWidget* window)
{
    QMap<const QWidget*, QRect> shown;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        // The focus ring follows the focus, which the keyboard moves.
        if (widget->window() == window && widget->isVisible() && widget->objectName() != QLatin1String("FocusRing"))
            shown.insert(widget, widget->geometry());
    }
    return shown;
}

QStringList entryTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << QString(action->text()).remove(u'&');
    }
    return texts;
}

// Chooses an entry of the open menu with the arrow keys and Enter.
void choose(QMenu* menu, Entry entry)
{
    for (int i = 0; i <= int(entry); ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The test answers the window's dialogs: the save dialog with a path, the
// print dialog by sending the printer's page to a PDF file.
struct Answers {
    QString savePath;
    QString printFile;
    int saveAsked = 0;
    int printAsked = 0;

    justificante::Dialogs dialogs()
    {
        justificante::Dialogs dialogs;
        dialogs.savePath = [this](QWidget*, const QString&) {
            ++saveAsked;
            return savePath;
        };
        dialogs.setUpPrinter = [this](QWidget*, QPrinter& printer) {
            ++printAsked;
            if (printFile.isEmpty())
                return false;
            printer.setOutputFileName(printFile);
            return true;
        };
        return dialogs;
    }
};

// A folder no one may write in. Root writes anywhere, so a test run as root
// gives up its rights (the effective user becomes "nobody") while it lasts.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path)
        : path(path)
    {
        QDir().mkpath(path);
        QFile::setPermissions(QFileInfo(path).absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                  | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                                  | QFileDevice::ExeOther);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                        | QFileDevice::ExeOther);
        if (geteuid() == 0)
            dropped = seteuid(kNobody) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (dropped && seteuid(0) != 0)
            qFatal("could not get root back");
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool ready() const { return geteuid() != 0; }

private:
    static constexpr uid_t kNobody = 65534;
    QString path;
    bool dropped = false;
};

// A disk that fills up after a few kilobytes: every write past the limit
// fails (EFBIG) as a write to a full disk fails (ENOSPC).
class FullDisk {
public:
    FullDisk()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit small = before;
        small.rlim_cur = 4096;
        set = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before); }
    bool ready() const { return set; }

private:
    rlimit before{};
    bool set = false;
};

} // namespace

class TstJustificante : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { CAMBIX_VERIFY_NO_WINDOW_LEFT(); }

    void menuOpens_data();
    void menuOpens();
    void noMenuWithoutResult_data();
    void noMenuWithoutResult();
    void copyEntries_data();
    void copyEntries();

    void amountAsRead_data();
    void amountAsRead();
    void pageHoldsTheConversion_data();
    void pageHoldsTheConversion();
    void repeatedPointKeepsTheEarlierJustificante();
    void rateSourceFromThePresentation_data();
    void rateSourceFromThePresentation();
    void pdfIsPdfA1bWithFontsEmbedded();
    void printerGetsTheSamePage();
    void cancelledDialogsDoNothing();
    void standardDialogsOpenAndCancel_data();
    void standardDialogsOpenAndCancel();

    void failedSave_data();
    void failedSave();
    void writeToAFullDevice();
    void longSchedulesGoOnOverPages_data();
    void longSchedulesGoOnOverPages();
    void onePageHasNoPageNumber();

private:
    std::unique_ptr<TFicha2> openWindow(conversion::Rate rate = conversion::kDefaultRate,
                                        justificante::RateSource source = justificante::RateSource::Default);
    // Converts, saves the justificante through the menu and returns the
    // saved file's path; empty on failure.
    QString saveThroughMenu(TFicha2& window, int direction, const QString& amount);

    QTemporaryDir folder;
    Answers answers;
};

void TstJustificante::initTestCase()
{
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
    QVERIFY(folder.isValid());
}

void TstJustificante::init()
{
    QGuiApplication::clipboard()->clear();
    answers = Answers{};
    for (const QString& name : filesIn(folder.path()))
        QFile::remove(folder.filePath(name));
}

std::unique_ptr<TFicha2> TstJustificante::openWindow(conversion::Rate rate, justificante::RateSource source)
{
    const QString digits = QStringLiteral("%1").arg(rate.digits, 6, 10, QLatin1Char('0'));
    auto window = std::make_unique<TFicha2>(
        rate, source, QStringLiteral(" Valor actual del Euro: %1.%2 Ptas. ").arg(digits.left(3), digits.mid(3)));
    window->setDialogs(answers.dialogs());
    if (!showActive(*window))
        qWarning("the conversion window did not become active");
    return window;
}

QString TstJustificante::saveThroughMenu(TFicha2& window, int direction, const QString& amount)
{
    answers.savePath = folder.filePath(QStringLiteral("justificante.pdf"));
    if (!convert(&window, direction, amount))
        return {};
    open(&window, Opening::RightClick);
    if (!QTest::qWaitFor([&] { return resultMenu(&window)->isVisible(); }))
        return {};
    choose(resultMenu(&window), Save);
    if (!QTest::qWaitFor([&] { return QFile::exists(answers.savePath); }))
        return {};
    return answers.savePath;
}

// ---- The menu --------------------------------------------------------------

// One case a line.
// clang-format off
void TstJustificante::menuOpens_data()
{
    QTest::addColumn<Opening>("opening");
    QTest::newRow("right click") << Opening::RightClick;
    QTest::newRow("menu key") << Opening::MenuKey;
    QTest::newRow("Shift+F10") << Opening::ShiftF10;
    QTest::newRow("Tab to the result, Shift+F10") << Opening::TabThenShiftF10;
}
// clang-format on

// Every way opens the same five entries, all enabled, beside the result;
// Escape closes it and the focus stays where it was.
void TstJustificante::menuOpens()
{
    QFETCH(Opening, opening);
    auto window = openWindow();
    QVERIFY(convert(window.get(), Pesetas, QStringLiteral("1000")));
    const QMap<const QWidget*, QRect> placesBefore = shownControls(window.get());

    open(window.get(), opening);
    QMenu* const menu = resultMenu(window.get());
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), menu);
    QCOMPARE(entryTexts(menu), kEntries);
    for (const QAction* action : menu->actions())
        QVERIFY2(action->isEnabled(), qPrintable(action->text()));
    const QRect label(result(window.get())->mapToGlobal(QPoint()), result(window.get())->size());
    QVERIFY2(menu->geometry().adjusted(-2, -2, 2, 2).intersects(label), "the menu opens at the result");

    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QTRY_VERIFY(window->isActiveWindow());
    if (opening != Opening::RightClick)
        QTRY_VERIFY(result(window.get())->hasFocus());
    // The window looks as it did: no control came or went, none moved.
    QCOMPARE(shownControls(window.get()), placesBefore);
}

// One case a line.
// clang-format off
void TstJustificante::noMenuWithoutResult_data()
{
    QTest::addColumn<bool>("chooseDirection");
    QTest::addColumn<bool>("inicilizar");
    QTest::newRow("nothing chosen yet") << false << false;
    QTest::newRow("direction chosen, nothing converted") << true << false;
    QTest::newRow("after Inicilizar") << true << true;
}
// clang-format on

// With no result shown there is nothing to copy, save or print: the
// result's place takes no click and no focus, and no key opens the menu.
void TstJustificante::noMenuWithoutResult()
{
    QFETCH(bool, chooseDirection);
    QFETCH(bool, inicilizar);
    auto window = openWindow();
    if (chooseDirection && !inicilizar)
        QTest::mouseClick(child<QRadioButton>(window.get(), "RadioGrupo1_0"), Qt::LeftButton, Qt::NoModifier,
                          QPoint(8, 8));
    if (inicilizar) {
        QVERIFY(convert(window.get(), Pesetas, QStringLiteral("1000")));
        QTest::keyClick(window->windowHandle(), Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(!result(window.get())->isVisible());
    }
    QLabel* const label = result(window.get());
    QVERIFY(!label->isVisible());

    QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      label->mapTo(window.get(), label->rect().center()));
    QTest::keyClick(window->windowHandle(), Qt::Key_Menu);
    QTest::keyClick(window->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(postedEventsHandled());
    QVERIFY(!resultMenu(window.get())->isVisible());
    QVERIFY(!label->hasFocus());
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close(); // another control's own menu, if the click met one
}

// One case a line.
// clang-format off
void TstJustificante::copyEntries_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("copied");

    QTest::newRow("Copiar, 1000 pesetas") << int(Pesetas) << "1000" << int(Copy) << "6,010";
    QTest::newRow("importe a pagar, 1000 pesetas") << int(Pesetas) << "1000" << int(CopyPayment) << "6,01";
    QTest::newRow("en letra, 1000 pesetas")
        << int(Pesetas) << "1000" << int(CopyInWords) << "seis euros con un céntimo";
    QTest::newRow("en letra, 1270000 pesetas")
        << int(Pesetas) << "1270000" << int(CopyInWords)
        << "siete mil seiscientos treinta y dos euros con ochenta y cinco céntimos";
    QTest::newRow("Copiar, 10 euros") << int(Euros) << "10" << int(Copy) << "1663,86";
    QTest::newRow("importe a pagar, 10 euros") << int(Euros) << "10" << int(CopyPayment) << "1664";
    QTest::newRow("en letra, 10 euros") << int(Euros) << "10" << int(CopyInWords)
                                        << "mil seiscientas sesenta y cuatro pesetas";
    QTest::newRow("importe a pagar, half a cent up") << int(Euros) << "0.015" << int(CopyPayment) << "2";
    QTest::newRow("Copiar, 1.000 euros") << int(Euros) << "1.000" << int(Copy) << "166,386";
    QTest::newRow("importe a pagar, 1.000 euros") << int(Euros) << "1.000" << int(CopyPayment) << "166";
    QTest::newRow("en letra, 1.000 euros")
        << int(Euros) << "1.000" << int(CopyInWords) << "ciento sesenta y seis pesetas";
}
// clang-format on

// Each copy entry puts its text on the clipboard; the amount to pay is the
// one the result's tool tip gives.
void TstJustificante::copyEntries()
{
    QFETCH(int, direction);
    QFETCH(QString, amount);
    QFETCH(int, entry);
    QFETCH(QString, copied);
    auto window = openWindow();
    QVERIFY(convert(window.get(), direction, amount));
    open(window.get(), Opening::ShiftF10);
    QTRY_VERIFY(resultMenu(window.get())->isVisible());
    choose(resultMenu(window.get()), Entry(entry));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied);
    QTRY_VERIFY(!resultMenu(window.get())->isVisible());
    if (entry == CopyPayment)
        QVERIFY(result(window.get())->toolTip().contains(QStringLiteral("A pagar: %1 ").arg(copied)));
}

// ---- The page ----------------------------------------------------------------

// One case a line.
// clang-format off
void TstJustificante::pageHoldsTheConversion_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    const QStringList basis{"Reglamento (CE) n.º 2866/98",
                            "Reglamento (CE) n.º 1103/97",
                            "artículo 4",
                            "artículo 5",
                            "Ley 46/1998",
                            "artículo 11",
                            "Cambix 1.0.0"};
    QTest::newRow("default rate, 1000 pesetas")
        << 166386 << int(justificante::RateSource::Default) << int(Pesetas) << "1000"
        << (QStringList{"Justificante de conversión", "1000 pesetas", "De pesetas a euros",
                        "1 euro = 166,386 pesetas, el valor por defecto", "6,01012104383782 euros", "6,010 euros",
                        "6,01 euros", "seis euros con un céntimo", "al céntimo de euro más próximo"}
            + basis)
        << QStringList{"no es el tipo oficial", "tecleado"};
    QTest::newRow("typed 166,386, 1270000 pesetas")
        << 166386 << int(justificante::RateSource::Typed) << int(Pesetas) << "1270000"
        << (QStringList{"1270000 pesetas", "1 euro = 166,386 pesetas, tecleado por el usuario",
                        "7632,85372567404 euros", "7632,853 euros", "7632,85 euros",
                        "siete mil seiscientos treinta y dos euros con ochenta y cinco céntimos"}
            + basis)
        << QStringList{"no es el tipo oficial"};
    QTest::newRow("default rate, 10 euros")
        << 166386 << int(justificante::RateSource::Default) << int(Euros) << "10"
        << (QStringList{"10 euros", "De euros a pesetas", "1663,86 pesetas", "1664 pesetas",
                        "mil seiscientas sesenta y cuatro pesetas", "a la peseta más próxima"}
            + basis)
        << QStringList{"no es el tipo oficial"};
    QTest::newRow("typed 150,500, 1505 pesetas")
        << 150500 << int(justificante::RateSource::Typed) << int(Pesetas) << "1505"
        << QStringList{"1505 pesetas",
                       "1 euro = 150,500 pesetas, tecleado por el usuario",
                       "10 euros",
                       "10,00 euros",
                       "diez euros",
                       "el tipo confirmado, 1 euro = 150,500 pesetas, no es el tipo oficial de conversión de la "
                       "peseta (1 euro = 166,386 pesetas)",
                       "no son la conversión legal",
                       "Reglamento (CE) n.º 1103/97",
                       "Ley 46/1998",
                       "Cambix 1.0.0"}
        << QStringList{"2866/98", "Base legal", "fijado irrevocablemente"};

    // The euro field reads "." as the decimal point; the page writes the
    // amount read in the notation of its other figures, with the decimals
    // typed, so that "1.000" does not read as a thousand euros.
    QTest::newRow("1.000 euros is one euro")
        << 166386 << int(justificante::RateSource::Default) << int(Euros) << "1.000"
        << QStringList{"1,000 euros", "166,386 pesetas", "166 pesetas", "ciento sesenta y seis pesetas"}
        << QStringList{"1.000", "166386"};
    QTest::newRow("1.5 euros") << 166386 << int(justificante::RateSource::Default) << int(Euros) << "1.5"
                               << QStringList{"1,5 euros", "249,579 pesetas", "250 pesetas"}
                               << QStringList{"1.5", "15 euros"};
    QTest::newRow("1000 euros") << 166386 << int(justificante::RateSource::Default) << int(Euros) << "1000"
                                << QStringList{"1000 euros", "166386 pesetas"} << QStringList{"1,000", "1.000"};
    QTest::newRow("0.50 euros") << 166386 << int(justificante::RateSource::Default) << int(Euros) << "0.50"
                                << QStringList{"0,50 euros", "83,193 pesetas", "83 pesetas"}
                                << QStringList{"0.50", "050"};
}
// clang-format on

// One case a line.
// clang-format off
void TstJustificante::amountAsRead_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("written");

    QTest::newRow("1.000, comma") << "1.000"
                                  << ","
                                  << "1,000";
    QTest::newRow("1.5, comma") << "1.5"
                                << ","
                                << "1,5";
    QTest::newRow("0.50, comma") << "0.50"
                                 << ","
                                 << "0,50";
    QTest::newRow("1000, comma") << "1000"
                                 << ","
                                 << "1000";
    QTest::newRow("point first, comma") << ".5"
                                        << ","
                                        << "0,5";
    QTest::newRow("point last, comma") << "5."
                                       << ","
                                       << "5";
    QTest::newRow("point alone, comma") << "."
                                        << ","
                                        << "0";
    QTest::newRow("1.000, point") << "1.000"
                                  << "."
                                  << "1.000";
    QTest::newRow("pesetas") << "1270000"
                             << ","
                             << "1270000";
    QTest::newRow("1.5, Arabic's separator") << "1.5"
                                             << "٫"
                                             << "1٫5";
    QTest::newRow("point first, Arabic's separator") << ".5"
                                                     << "٫"
                                                     << "0٫5";
}
// clang-format on

// The amount the page names is the one the window read, in the page's
// notation.
void TstJustificante::amountAsRead()
{
    QFETCH(QString, typed);
    QFETCH(QString, separator);
    QFETCH(QString, written);
    QCOMPARE(QString::fromStdString(conversion::amountAsRead(typed.toStdString(), separator.toStdString())), written);
}

// The saved PDF reads back with every figure, the words, the rate and its
// origin, the rules and the program; at a rate other than 166,386 it says so
// and cites no fixed rate.
void TstJustificante::pageHoldsTheConversion()
{
    QFETCH(int, rate);
    QFETCH(int, source);
    QFETCH(int, direction);
    QFETCH(QString, amount);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    auto window = openWindow(conversion::Rate{rate}, justificante::RateSource(source));
    const QDate before = QDate::currentDate();
    const QString pdf = saveThroughMenu(*window, direction, amount);
    const QDate after = QDate::currentDate();
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(answers.saveAsked, 1);
    QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("justificante.pdf")});

    const QString text = pageText(pdf);
    QVERIFY(!text.isEmpty());
    for (const QString& expected : present)
        QVERIFY2(text.contains(expected), qPrintable(QStringLiteral("\"%1\" not in: %2").arg(expected, text)));
    for (const QString& unexpected : absent)
        QVERIFY2(!text.contains(unexpected), qPrintable(QStringLiteral("\"%1\" in: %2").arg(unexpected, text)));
    const QLocale spain(QLocale::Spanish, QLocale::Spain);
    const QString format = QStringLiteral("d 'de' MMMM 'de' yyyy, 'a las' ");
    QVERIFY2(text.contains(spain.toString(before, format)) || text.contains(spain.toString(after, format)),
             qPrintable(text));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("a las \\d\\d:\\d\\d:\\d\\d"))));
}

// "1..5" is no amount: the window says the point is repeated and converts
// nothing, so the result shown, and the justificante of it, stay those of
// the amount converted before.
void TstJustificante::repeatedPointKeepsTheEarlierJustificante()
{
    auto window = openWindow();
    QVERIFY(convert(window.get(), Euros, QStringLiteral("2")));
    QLineEdit* const field = child<QLineEdit>(window.get(), "EEuroscad");
    {
        ModalAnswerer messages(ModalAnswerer::everyMessageBox);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("1..5"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(messages.texts(), QStringList{QStringLiteral(" Ha repetido el punto separador, suprima uno.")});
        QCOMPARE(messages.problems(), QStringList());
    }
    QTRY_VERIFY(window->isActiveWindow());
    QCOMPARE(result(window.get())->text(), QStringLiteral("332,772"));

    answers.savePath = folder.filePath(QStringLiteral("justificante.pdf"));
    open(window.get(), Opening::RightClick);
    QTRY_VERIFY(resultMenu(window.get())->isVisible());
    choose(resultMenu(window.get()), Save);
    QTRY_VERIFY(QFile::exists(answers.savePath));
    const QString text = pageText(answers.savePath);
    QVERIFY2(text.contains(QStringLiteral("2 euros")) && text.contains(QStringLiteral("332,772 pesetas")),
             qPrintable(text));
    for (const QString& unexpected : {QStringLiteral("1..5"), QStringLiteral("1,,5"), QStringLiteral("1,5")})
        QVERIFY2(!text.contains(unexpected), qPrintable(text));
}

// One case a line.
// clang-format off
void TstJustificante::rateSourceFromThePresentation_data()
{
    QTest::addColumn<QString>("rateKeys");
    QTest::addColumn<QString>("rate");
    QTest::newRow("rate field untouched") << QString() << "1 euro = 166,386 pesetas, el valor por defecto";
    QTest::newRow("166386 typed") << "166386"
                                  << "1 euro = 166,386 pesetas, tecleado por el usuario";
    QTest::newRow("150500 typed") << "150500"
                                  << "1 euro = 150,500 pesetas, tecleado por el usuario";
}
// clang-format on

// "Continuar" tells the conversion window whether its rate is the default or
// was typed, the same digits typed included; the page says which.
void TstJustificante::rateSourceFromThePresentation()
{
    QFETCH(QString, rateKeys);
    QFETCH(QString, rate);
    TFicha1 presentation;
    presentation.show();
    ModalAnswerer messages(ModalAnswerer::everyMessageBox);
    if (!rateKeys.isEmpty())
        QTest::keyClicks(presentation.findChild<platform::MaskEdit*>(QStringLiteral("MascEuro")), rateKeys);

    QString pdf;
    QVERIFY(insideModal(
        [&] { QTest::mouseClick(presentation.findChild<QPushButton*>(QStringLiteral("BContinua")), Qt::LeftButton); },
        [&](QWidget* modal) {
            auto* window = qobject_cast<TFicha2*>(modal);
            QVERIFY(window);
            window->setDialogs(answers.dialogs());
            pdf = saveThroughMenu(*window, Pesetas, QStringLiteral("1000"));
            QTest::mouseClick(child<QPushButton>(window, "BOtrat"), Qt::LeftButton);
        }));
    QVERIFY(!pdf.isEmpty());
    QVERIFY2(pageText(pdf).contains(rate), qPrintable(pageText(pdf)));
    QCOMPARE(messages.problems(), QStringList());
    presentation.hide();
}

// Qt marks PDF/A-1b in the document's XMP metadata (pdfaid part 1,
// conformance B), which pdfinfo -meta prints, and with an sRGB output intent
// of subtype GTS_PDFA1. (pdfinfo's "PDF subtype" line reads only the
// GTS_PDFA1Version key of the information dictionary, which PDF/A does not
// require and Qt does not write.) One A4 page; pdffonts finds every font
// embedded, with its text mapped to Unicode.
void TstJustificante::pdfIsPdfA1bWithFontsEmbedded()
{
    auto window = openWindow();
    const QString pdf = saveThroughMenu(*window, Pesetas, QStringLiteral("1000"));
    QVERIFY(!pdf.isEmpty());

    const std::optional<QString> metadata = poppler(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf});
    QVERIFY(metadata);
    QVERIFY2(metadata->contains(QRegularExpression(QStringLiteral("pdfaid:part(=\"|>)1\\b"))), qPrintable(*metadata));
    QVERIFY2(metadata->contains(QRegularExpression(QStringLiteral("pdfaid:conformance(=\"|>)B\\b"))),
             qPrintable(*metadata));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("/OutputIntents"));
    QVERIFY(bytes.contains(QByteArray("/S/GTS_PDFA1")) || bytes.contains(QByteArray("/S /GTS_PDFA1")));
    QVERIFY(bytes.contains("/DestOutputProfile"));

    const std::optional<QString> info = poppler(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info);
    QVERIFY2(info->contains(
                 QRegularExpression(QStringLiteral("^Metadata Stream: +yes$"), QRegularExpression::MultilineOption)),
             qPrintable(*info));
    QVERIFY2(info->contains(QRegularExpression(QStringLiteral("^Pages: +1$"), QRegularExpression::MultilineOption)),
             qPrintable(*info));
    const QRegularExpression a4(QStringLiteral("^Page size: +595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)$"),
                                QRegularExpression::MultilineOption);
    QVERIFY2(info->contains(a4), qPrintable(*info));

    const std::optional<QString> fonts = poppler(QStringLiteral("pdffonts"), {pdf});
    QVERIFY(fonts);
    // name, type (may hold blanks), encoding, emb, sub, uni, object, ID
    const QStringList rows = fonts->split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY2(!rows.isEmpty(), qPrintable(*fonts));
    for (const QString& row : rows) {
        const QStringList columns = row.split(u' ', Qt::SkipEmptyParts);
        QVERIFY2(columns.size() >= 7, qPrintable(row));
        QVERIFY2(columns.at(columns.size() - 5) == QLatin1String("yes"), qPrintable(*fonts));
        QVERIFY2(columns.at(columns.size() - 3) == QLatin1String("yes"), qPrintable(*fonts)); // text maps to Unicode
    }
}

// "Imprimir justificante…" paints the same page on the printer the dialog
// set up; here the printer writes a PDF, which reads back as the saved one.
void TstJustificante::printerGetsTheSamePage()
{
    auto window = openWindow();
    const QString saved = saveThroughMenu(*window, Euros, QStringLiteral("10"));
    QVERIFY(!saved.isEmpty());

    answers.printFile = folder.filePath(QStringLiteral("impreso.pdf"));
    open(window.get(), Opening::MenuKey);
    QTRY_VERIFY(resultMenu(window.get())->isVisible());
    choose(resultMenu(window.get()), Print);
    QTRY_VERIFY(QFile::exists(answers.printFile));
    QCOMPARE(answers.printAsked, 1);
    QTRY_VERIFY(!pageText(answers.printFile).isEmpty());
    QCOMPARE(pageText(answers.printFile), pageText(saved));
    const std::optional<QString> info = poppler(QStringLiteral("pdfinfo"), {answers.printFile});
    QVERIFY(info);
    QVERIFY2(info->contains(QStringLiteral("(A4)")), qPrintable(*info));
}

// A dialog cancelled writes nothing and says nothing.
void TstJustificante::cancelledDialogsDoNothing()
{
    auto window = openWindow();
    QVERIFY(convert(window.get(), Pesetas, QStringLiteral("1000")));
    ModalAnswerer answerer(QList<ModalAnswerer::Answer>{});
    for (const Entry entry : {Save, Print}) {
        open(window.get(), Opening::ShiftF10);
        QTRY_VERIFY(resultMenu(window.get())->isVisible());
        choose(resultMenu(window.get()), entry);
        QTRY_VERIFY(!resultMenu(window.get())->isVisible());
    }
    QCOMPARE(answers.saveAsked, 1);
    QCOMPARE(answers.printAsked, 1);
    QVERIFY(postedEventsHandled());
    QCOMPARE(filesIn(folder.path()), QStringList());
    QCOMPARE(answerer.problems(), QStringList());
    QCOMPARE(answerer.seen().size(), 0);
}

// One case a line.
// clang-format off
void TstJustificante::standardDialogsOpenAndCancel_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("buttons"); // Qt's own, in Spanish
    QTest::newRow("save") << int(Save) << "Guardar justificante" << QStringList{"&Guardar", "Cancelar"};
    QTest::newRow("print") << int(Print) << "Imprimir justificante" << QStringList{"Im&primir", "Cancelar"};
}
// clang-format on

// Without a test's answers the window asks with Qt's file and print
// dialogs, which speak Spanish; Escape cancels them.
void TstJustificante::standardDialogsOpenAndCancel()
{
    QFETCH(int, entry);
    QFETCH(QString, title);
    QFETCH(QStringList, buttons);
    auto window = openWindow();
    window->setDialogs(justificante::standardDialogs());
    QVERIFY(convert(window.get(), Pesetas, QStringLiteral("1000")));
    open(window.get(), Opening::MenuKey);
    QTRY_VERIFY(resultMenu(window.get())->isVisible());
    QStringList shownButtons;
    ModalAnswerer answerer({[&](QWidget* dialog) {
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->isVisible())
                shownButtons << button->text();
        }
        ModalAnswerer::key(Qt::Key_Escape)(dialog);
    }});
    choose(resultMenu(window.get()), Entry(entry));
    QTRY_COMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().constFirst().title, title);
    for (const QString& button : buttons)
        QVERIFY2(shownButtons.contains(button), qPrintable(shownButtons.join(u'|')));
    QCOMPARE(answerer.problems(), QStringList());
    QTRY_VERIFY(window->isActiveWindow());
}

// ---- Bad input -------------------------------------------------------------

enum class Failure { ReadOnlyFolder, FullDisk, FullDiskOverEarlierFile };

// One case a line.
// clang-format off
void TstJustificante::failedSave_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only folder") << Failure::ReadOnlyFolder << "no se puede escribir en esa carpeta.";
    QTest::newRow("full disk") << Failure::FullDisk
                               << "no se ha podido escribir entero (¿está lleno el disco?). No se ha guardado nada.";
    QTest::newRow("full disk, over an earlier justificante")
        << Failure::FullDiskOverEarlierFile
        << "no se ha podido escribir entero (¿está lleno el disco?). No se ha guardado nada.";
}
// clang-format on

// A save that fails says why in the error box and leaves no file, not even
// a part of one; an earlier file of the same name stays as it was.
void TstJustificante::failedSave()
{
    QFETCH(Failure, failure);
    QFETCH(QString, reason);
    const QString place =
        failure == Failure::ReadOnlyFolder ? folder.filePath(QStringLiteral("solo-lectura")) : folder.path();
    answers.savePath = place + QStringLiteral("/justificante.pdf");
    const QByteArray earlier("an earlier justificante");
    if (failure == Failure::FullDiskOverEarlierFile) {
        QFile file(answers.savePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(earlier), earlier.size());
    }

    auto window = openWindow();
    QVERIFY(convert(window.get(), Pesetas, QStringLiteral("1000")));
    open(window.get(), Opening::ShiftF10);
    QTRY_VERIFY(resultMenu(window.get())->isVisible());
    ModalAnswerer answerer({ModalAnswerer::key(Qt::Key_Enter)});
    {
        std::optional<ReadOnlyFolder> readOnly;
        std::optional<FullDisk> full;
        if (failure == Failure::ReadOnlyFolder) {
            readOnly.emplace(place);
            QVERIFY(readOnly->ready());
        } else {
            full.emplace();
            QVERIFY(full->ready());
        }
        choose(resultMenu(window.get()), Save);
        QTRY_COMPARE(answerer.seen().size(), 1);
    }
    QCOMPARE(answers.saveAsked, 1);
    QCOMPARE(answerer.seenNames(), QStringList{QStringLiteral("ErrorBox")});
    // The box lets a long path break anywhere (zero-width spaces).
    QCOMPARE(QString(answerer.texts().constFirst()).remove(QChar(0x200B)),
             QStringLiteral("No se ha podido guardar el justificante en «%1»: %2").arg(answers.savePath, reason));
    QCOMPARE(answerer.problems(), QStringList());
    QTRY_VERIFY(window->isActiveWindow());

    if (failure == Failure::FullDiskOverEarlierFile) {
        QCOMPARE(filesIn(place), QStringList{QStringLiteral("justificante.pdf")});
        QFile file(answers.savePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlier);
    } else {
        QCOMPARE(filesIn(place), QStringList());
    }
}

// Writing to a device that is full (/dev/full fails every write with
// ENOSPC) is reported, never taken for a whole document.
void TstJustificante::writeToAFullDevice()
{
    QFile full(QStringLiteral("/dev/full"));
    QVERIFY(full.open(QIODevice::WriteOnly));
    conversion::Request request;
    request.amount = "1000";
    const conversion::Answer answer = conversion::answer(request);
    QVERIFY(!justificante::writePdf(answer.page, full));
}

namespace {

// A pension of 1961 updated every year to the end of the data, with what
// was paid since 2015: three tables, the first over two pages.
justificante::Page yearlyPage()
{
    annual::Request request;
    request.amount = "1.500";
    request.currency = legal::findCurrency("ESP");
    request.start = {1961, 3};
    request.document = annual::Document::Pension;
    annual::Payments payments;
    payments.paid = annual::Paid{"1.500", nullptr};
    payments.owedFrom = price_index::Month{2015, 1};
    request.payments = payments;
    const annual::Result<annual::Answer> answer = annual::compute(request);
    if (!answer)
        return {};
    return annual::record::page(*answer, {"hoy", "", "", "Cambix 1.0.0"});
}

// Forty years of legal interest with a payment each June: one long table.
justificante::Page interestPage()
{
    interest::Request request;
    request.principal = "1.000.000";
    request.currency = legal::findCurrency("ESP");
    request.from = {1986, 1, 31};
    request.to = {2025, 12, 31};
    for (int year = 1990; year < 2025; ++year)
        request.payments.push_back({{year, 6, 30}, year < 2002 ? "10.000" : "60,00", nullptr});
    const interest::Result<interest::Answer> answer = interest::liquidate(request);
    if (!answer)
        return {};
    return interest::record::liquidationPage(*answer, "hoy", "Cambix 1.0.0");
}

} // namespace

using PageMaker = std::function<justificante::Page()>;
Q_DECLARE_METATYPE(PageMaker)

void TstJustificante::longSchedulesGoOnOverPages_data()
{
    QTest::addColumn<PageMaker>("make");
    QTest::addColumn<int>("minimumPages");
    QTest::newRow("yearly updates of a pension since 1961, owed since 2015") << PageMaker(yearlyPage) << 4;
    QTest::newRow("forty years of interest with yearly payments") << PageMaker(interestPage) << 3;
}

// A schedule longer than a page goes on over as many A4 pages as it needs:
// every row of every table is there, whole and in order of its cells, each
// page that a table continues on repeats its header row, and every page
// says which of how many it is.
void TstJustificante::longSchedulesGoOnOverPages()
{
    QFETCH(PageMaker, make);
    QFETCH(int, minimumPages);

    const justificante::Page page = make();
    QVERIFY(!page.tables.empty());
    const QString pdf = folder.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    QVERIFY(justificante::save(page, pdf).saved);

    const int pages = pageCount(pdf);
    QVERIFY2(pages >= minimumPages, qPrintable(QString::number(pages)));
    const QString text = laidOutText(pdf);
    for (int number = 1; number <= pages; ++number) {
        const QString footer = QStringLiteral("Página %1 de %2").arg(number).arg(pages);
        QCOMPARE(text.count(footer), 1);
    }
    QCOMPARE(text.count(QStringLiteral("Página %1 de").arg(pages + 1)), 0);
    qsizetype headers = 0;
    for (const conversion::record::Table& table : page.tables) {
        QVERIFY(text.contains(QString::fromStdString(table.heading)));
        QStringList columns;
        for (const std::string& column : table.columns)
            columns << QString::fromStdString(column);
        headers += text.count(columns.join(u' '));
        for (const std::vector<std::string>& row : table.rows) {
            QStringList cells;
            for (const std::string& cell : row)
                if (!cell.empty())
                    cells << QString::fromStdString(cell);
            const QString line = cells.join(u' ').simplified();
            QVERIFY2(text.contains(line), qPrintable(QStringLiteral("\"%1\" not in the PDF").arg(line)));
        }
    }
    // The header of each table once, and again on each page it goes on to.
    QVERIFY2(headers > qsizetype(page.tables.size()), qPrintable(QString::number(headers)));
    QVERIFY2(headers < qsizetype(page.tables.size()) + pages, qPrintable(QString::number(headers)));
    for (const conversion::record::Section& section : page.sections)
        QVERIFY(text.contains(QString::fromStdString(section.heading)));
}

// A page that fits one sheet has no page number: the conversion's and the
// update's justificantes are drawn as they always were.
void TstJustificante::onePageHasNoPageNumber()
{
    conversion::Request request;
    request.amount = "1270000";
    const QString pdf = folder.filePath(QStringLiteral("una.pdf"));
    QVERIFY(justificante::save(conversion::answer(request).page, pdf).saved);
    QCOMPARE(pageCount(pdf), 1);
    QVERIFY(!pageText(pdf).contains(QStringLiteral("Página")));
}

CAMBIX_WINDOW_TEST_MAIN_COMMA(TstJustificante)

#include "tst_justificante.moc"
