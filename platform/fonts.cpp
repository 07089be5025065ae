#include "platform/fonts.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr char kSystemFamily[] = "System";
constexpr char kOldSansFamily[] = "MS Sans Serif";
constexpr char kSansFamily[] = "Liberation Sans";
constexpr char kOldSerifFamily[] = "Times New Roman";
constexpr char kSerifFamily[] = "Liberation Serif";

void installSubstitutions()
{
    static const bool installed = [] {
        QFont::insertSubstitution(QLatin1String(kOldSansFamily), QLatin1String(kSansFamily));
        return true;
    }();
    Q_UNUSED(installed);
}

// Where "Times New Roman" is missing, fontconfig gives "Liberation Serif"
// for it. Named outright, it spares Qt asking fontconfig for the fallbacks of
// a missing family, a sorting of every font installed.
bool timesIsLiberationSerif()
{
    static const bool liberation = [] {
        const QStringList installed = QFontDatabase::families();
        return !installed.contains(QLatin1String(kOldSerifFamily), Qt::CaseInsensitive)
            && installed.contains(QLatin1String(kSerifFamily), Qt::CaseInsensitive);
    }();
    return liberation;
}

// The font a widget draws with, from the font the layout gave it. Every size
// that comes out is a pixel size, so a font already turned is left as it is.
QFont drawnFont(const QFont& designed)
{
    QFont font;
    if (designed.family() == QLatin1String(kSystemFamily)) {
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setBold(true);
        if (const int pixels = QFontInfo(font).pixelSize(); pixels > 0)
            font.setPixelSize(pixels);
    } else {
        font = designed;
        // Named outright as well as substituted: a font engine Qt cached for
        // the old name before the substitution existed is not looked up again.
        if (designed.family() == QLatin1String(kOldSansFamily))
            font.setFamilies({QLatin1String(kSansFamily)});
        if (designed.family() == QLatin1String(kOldSerifFamily) && timesIsLiberationSerif())
            font.setFamilies({QLatin1String(kSerifFamily)});
        if (designed.pointSize() > 0)
            font.setPixelSize(designed.pointSize());
    }
    // A control's own font is whole: nothing of it comes from its parent.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

bool isMenu(const QWidget* widget)
{
    return qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget);
}

// Menus never took the form's font: they keep the desktop's.
QFont menuFont(const QWidget* menu)
{
    QFont font = QApplication::font(menu);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// While a form is set up, turns each font its layout sets, as it is set,
// into the font drawn: the widget is told of the drawn font only (the
// FontChange of the designed one is held back), so that what it lays out
// meanwhile (a line edit as it is made, a memo as its text is set, a label
// as it sizes itself) is laid out once, in a font it draws with. Children
// made afterwards take the drawn form font from the start.
//
// A child's font is read against the form's font as designed; where that
// gives another drawn font than the one turned at once (a child's font
// leaving unsaid what the drawn form font says otherwise), the child is given
// it at the end, when the layout fonts are applied.
class DrawnFontsAtOnce : public QObject {
public:
    explicit DrawnFontsAtOnce(QWidget* form)
        : form(form)
    {
        installSubstitutions();
        qApp->installEventFilter(this);
    }

    ~DrawnFontsAtOnce() override { qApp->removeEventFilter(this); }

    DrawnFontsAtOnce(const DrawnFontsAtOnce&) = delete;
    DrawnFontsAtOnce& operator=(const DrawnFontsAtOnce&) = delete;

    void finish()
    {
        qApp->removeEventFilter(this);
        for (const auto& [widget, designed] : turned) {
            if (!widget || widget == form)
                continue;
            const QFont asDesigned = drawnFont(designed.resolve(designedFont(widget->parentWidget())));
            if (!(asDesigned == widget->font()))
                widget->setFont(asDesigned);
        }
        applyLayoutFonts(form);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (turning || event->type() != QEvent::FontChange || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if ((widget != form && !form->isAncestorOf(widget)) || !widget->testAttribute(Qt::WA_SetFont)
            || isMenu(widget))
            return false;
        const QFont drawn = drawnFont(widget->font());
        if (drawn == widget->font())
            return false;
        turned.emplace_back(widget, widget->font());
        turning = true;
        widget->setFont(drawn);
        turning = false;
        return true;
    }

private:
    // The font the widget has as the layout designed it.
    QFont designedFont(const QWidget* widget) const
    {
        if (!widget)
            return QApplication::font();
        const auto found = std::find_if(turned.crbegin(), turned.crend(),
                                        [widget](const auto& item) { return item.first == widget; });
        if (found != turned.crend())
            return widget == form ? found->second : found->second.resolve(designedFont(widget->parentWidget()));
        if (widget == form || widget->testAttribute(Qt::WA_SetFont))
            return widget->font();
        return designedFont(widget->parentWidget());
    }

    QWidget* form;
    bool turning = false;
    std::vector<std::pair<QPointer<QWidget>, QFont>> turned; // with the font designed, in order
};

} // namespace

void setUpLayout(QWidget* form, const std::function<void()>& setupUi)
{
    DrawnFontsAtOnce fonts(form);
    setupUi();
    fonts.finish();
}

void applyLayoutFonts(QWidget* form)
{
    if (!form)
        return;
    installSubstitutions();

    // Every font as the layout gave it, read before any is changed: a child
    // that names a font of its own takes what it leaves unsaid (the weight,
    // say) from the form's font as designed, not as drawn.
    std::vector<std::pair<QWidget*, QFont>> designed;
    if (form->testAttribute(Qt::WA_SetFont))
        designed.emplace_back(form, form->font());
    for (QWidget* child : form->findChildren<QWidget*>()) {
        if (isMenu(child))
            child->setFont(menuFont(child));
        else if (child->testAttribute(Qt::WA_SetFont))
            designed.emplace_back(child, child->font());
    }
    for (const auto& [widget, font] : designed) {
        const QFont drawn = drawnFont(font);
        if (!(drawn == font))
            widget->setFont(drawn);
    }
}

} // namespace platform
