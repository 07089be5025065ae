// SPDX-License-Identifier: MIT
// Layout fonts turned into what Qt draws, and labels that size themselves.
#include "platform/fonts.h"
#include "platform/label.h"

#include <QFontInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <functional>

namespace {

// What uic writes for a <font> of a .ui file.
QFont designed(const QString& family, int size, bool bold)
{
    // Only the attributes set here count as the font's own. Qt fills the others in from the parent
    // widget, so each setter that is skipped leaves something to inherit.
    QFont font;
    font.setFamilies({family});
    // A size of zero or less is left unset, since setPointSize accepts only positive values.
    if (size > 0)
        font.setPointSize(size);
    // Calling setBold(false) would also mark the weight as chosen, and a bold parent could no
    // longer pass its weight on.
    if (bold)
        font.setBold(true);
    return font;
}

} // namespace

// Qt Test runs layoutFonts and sizesKeptPerCaptionAreNotShared once for each row of the _data slot
// with the same name; the others run once.
class TestFontsLabel : public QObject {
    Q_OBJECT

private slots:
    void layoutFonts_data();
    void layoutFonts();
    void formFontReachesChildrenButNotTheMenuBar();
    void labelSizesToItsCaption();
    void sizesKeptPerCaptionAreNotShared_data();
    void sizesKeptPerCaptionAreNotShared();
};

// One case a line.
// clang-format off
void TestFontsLabel::layoutFonts_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("drawnFamily");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("drawnBold");

    // The old system font came in one size and bold, whatever was asked.
    QTest::newRow("system 2") << "System" << 2 << false << "Liberation Sans" << 13 << true;
    QTest::newRow("system 6") << "System" << 6 << false << "Liberation Sans" << 13 << true;
    QTest::newRow("system 13 bold") << "System" << 13 << true << "Liberation Sans" << 13 << true;
    // Outside System, the layout's number is kept but read as pixels: 24 asked in points is drawn
    // 24 pixels high.
    QTest::newRow("times new roman 24 bold") << "Times New Roman" << 24 << true << "Liberation Serif" << 24 << true;
    QTest::newRow("times new roman 19 bold") << "Times New Roman" << 19 << true << "Liberation Serif" << 19 << true;
    QTest::newRow("ms sans serif 11 bold") << "MS Sans Serif" << 11 << true << "Liberation Sans" << 11 << true;
    // The regular weight survives here, unlike in the System rows, where false turns into true.
    QTest::newRow("ms sans serif 13") << "MS Sans Serif" << 13 << false << "Liberation Sans" << 13 << false;
}
// clang-format on

void TestFontsLabel::layoutFonts()
{
    QFETCH(QString, family);
    QFETCH(int, size);
    QFETCH(bool, bold);
    QFETCH(QString, drawnFamily);
    QFETCH(int, pixelSize);
    QFETCH(bool, drawnBold);

    QWidget form;
    // The form has a font of its own, so a label that wrongly took the form's font would show up
    // as 13 pixels and bold in the Times rows.
    form.setFont(designed(QStringLiteral("System"), 2, false));
    auto* label = new QLabel(QStringLiteral(" Valor  "), &form);
    label->setFont(designed(family, size, bold));

    platform::applyLayoutFonts(&form);
    const QFont once = label->font();
    // A second pass must change nothing: a font already converted must not be taken for a layout
    // font and converted again.
    platform::applyLayoutFonts(&form);
    QCOMPARE(label->font(), once);

    // QFontInfo describes the font Qt really found, not the one requested, so these checks need
    // the Liberation fonts to be installed.
    const QFontInfo drawn(label->font());
    QCOMPARE(drawn.family(), drawnFamily);
    QCOMPARE(drawn.pixelSize(), pixelSize);
    QCOMPARE(drawn.bold(), drawnBold);
}

void TestFontsLabel::formFontReachesChildrenButNotTheMenuBar()
{
    QMainWindow form;
    form.setFont(designed(QStringLiteral("System"), 2, false));
    auto* central = new QWidget(&form);
    form.setCentralWidget(central);
    auto* plain = new QLabel(QStringLiteral("sin fuente propia"), central);
    // Bold only: the family and the size come from the form.
    auto* boldOnly = new QLabel(QStringLiteral("negrita"), central);
    // A default QFont has nothing set, so after setBold the weight is the only attribute this
    // label does not inherit.
    QFont bold;
    bold.setBold(true);
    boldOnly->setFont(bold);
    form.menuBar()->addMenu(QStringLiteral("&Ayuda"));

    platform::applyLayoutFonts(&form);

    for (QLabel* label : {plain, boldOnly}) {
        const QFontInfo drawn(label->font());
        QCOMPARE(drawn.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(drawn.pixelSize(), 13);
        QVERIFY(drawn.bold());
    }
    // The form's System font is drawn bold, so a menu bar that had inherited it would be bold too.
    QVERIFY(!QFontInfo(form.menuBar()->font()).bold());
}

void TestFontsLabel::labelSizesToItsCaption()
{
    // As uic builds it: geometry, font, then the caption; the layout's fonts
    // come afterwards.
    QWidget form;
    auto* label = new platform::Label(&form);
    // Five pixels is too narrow for either caption below, so a label that kept its designed width
    // would fail the size checks.
    label->setGeometry(192, 144, 5, 22);
    label->setFont(designed(QStringLiteral("Times New Roman"), 19, true));
    label->setText(QString());
    platform::applyLayoutFonts(&form);
    // With an empty caption, applying the fonts leaves the designed rectangle alone, width of 5
    // included.
    QCOMPARE(label->geometry(), QRect(192, 144, 5, 22));

    label->setCaption(QStringLiteral("El valor por defecto sera de 166,386 Ptas."));
    const QRect longer = label->geometry();
    QCOMPARE(longer.topLeft(), QPoint(192, 144));
    QCOMPARE(longer.size(), label->sizeHint());
    QVERIFY(longer.width() > 100);

    // A shorter caption must shrink the label again; a label that could only grow would pass the
    // first half of this test.
    label->setCaption(QStringLiteral("150.500"));
    QCOMPARE(label->geometry().topLeft(), QPoint(192, 144));
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(label->width() < longer.width());

    // A font change alone must resize the label, with no new setCaption call.
    label->setFont(designed(QStringLiteral("Times New Roman"), 30, true));
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(label->height() > longer.height());
}

using LabelChange = std::function<void(platform::Label*)>;

// One case a line.
// clang-format off
void TestFontsLabel::sizesKeptPerCaptionAreNotShared_data()
{
    QTest::addColumn<LabelChange>("change");
    QTest::newRow("larger font") << LabelChange(
        [](platform::Label* l) { l->setFont(designed(QStringLiteral("Times New Roman"), 30, true)); });
    QTest::newRow("margin") << LabelChange([](platform::Label* l) { l->setMargin(7); });
    QTest::newRow("indent") << LabelChange([](platform::Label* l) { l->setIndent(9); });
    QTest::newRow("frame") << LabelChange([](platform::Label* l) { l->setFrameStyle(QFrame::Box | QFrame::Plain); });
    QTest::newRow("style sheet") << LabelChange(
        [](platform::Label* l) { l->setStyleSheet(QStringLiteral("QLabel { padding: 6px; }")); });
}
// clang-format on

// The same caption, measured first on a plain label, then on one that
// differs: the second gets its own size, not the first one's.
void TestFontsLabel::sizesKeptPerCaptionAreNotShared()
{
    QFETCH(LabelChange, change);
    const QString caption = QStringLiteral("El valor por defecto sera de 166,386 Ptas.");
    QWidget form;
    // The order matters: the unchanged label goes first, so a size kept for this caption already
    // exists when the changed label is measured.
    for (const bool changed : {false, true}) {
        auto* label = new platform::Label(&form);
        label->setFont(designed(QStringLiteral("Times New Roman"), 19, true));
        platform::applyLayoutFonts(&form);
        // The change comes after applyLayoutFonts, so that call cannot alter it, and before
        // setCaption, so it is in force when the caption is measured.
        if (changed)
            change(label);
        label->setCaption(caption);
        QCOMPARE(label->size(), label->sizeHint());
    }
}

QTEST_MAIN(TestFontsLabel)

#include "tst_fonts_label.moc"
