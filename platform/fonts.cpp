// SPDX-License-Identifier: MIT
#include "platform/fonts.h"

#include "platform/process_cache.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr char kSystemFamily[] = "System";
constexpr char kOldSansFamily[] = "MS Sans Serif";
#ifdef Q_OS_WIN
// Windows has Arial, whose metrics Liberation Sans copies, and Times New Roman.
constexpr char kSansFamily[] = "Arial";
#else
constexpr char kSansFamily[] = "Liberation Sans";
#endif
constexpr char kOldSerifFamily[] = "Times New Roman";
constexpr char kSerifFamily[] = "Liberation Serif";
// The character height of "System", the layouts' system font, which has
// this one size.
constexpr int kSystemPixels = 13;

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
        font.setFamilies({QLatin1String(kSansFamily)});
        font.setPixelSize(kSystemPixels);
        font.setBold(true);
    } else {
        font = designed;
        // Named outright as well as substituted: Qt keeps the engine it found
        // for a family name, and one found for "MS Sans Serif" before the
        // substitution was installed would serve again.
        if (designed.family() == QLatin1String(kOldSansFamily))
            font.setFamilies({QLatin1String(kSansFamily)});
        if (designed.family() == QLatin1String(kOldSerifFamily) && timesIsLiberationSerif())
            font.setFamilies({QLatin1String(kSerifFamily)});
        if (designed.pointSize() > 0)
            font.setPixelSize(designed.pointSize());
    }
#ifdef Q_OS_WIN
    // Linux draws these fonts with FreeType's slight hinting: vertical only,
    // each advance as designed, and the layouts fit those widths. Windows'
    // GDI rounds every advance to whole pixels and widens lines past them;
    // asked for vertical hinting, Qt draws through DirectWrite with the
    // designed advances, as on Linux.
    font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    // A control's own font is whole: nothing of it comes from its parent.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// Every window of a kind names the same few fonts, and opens many times:
// each designed font is turned once per process, and every widget that names
// it gets the same QFont, so its family is looked up and matched by
// fontconfig once. Emptied with the application object, as fonts outliving
// it would hold on to its font engines.
const QFont& cachedDrawnFont(const QFont& designed)
{
    auto& drawn = processCache<QHash<QFont, QFont>>();
    auto found = drawn.constFind(designed);
    if (found == drawn.constEnd())
        found = drawn.insert(designed, drawnFont(designed));
    return *found;
}

bool isMenu(const QWidget* widget)
{
    return qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget);
}

// Menus do not take the form's font: they keep the desktop's.
QFont menuFont(const QWidget* menu)
{
    QFont font = QApplication::font(menu);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// While a form is built, turns the font its layout gives one of its controls
// the moment it is given, before the control lays a text out in it. The
// form's own font is left to applyLayoutFonts(), as its controls take what
// their fonts leave unsaid from it as designed.
class ControlFontsTurnedAsSet : public QObject {
public:
    explicit ControlFontsTurnedAsSet(QWidget* form)
        : form(form)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ControlFontsTurnedAsSet() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FontChange || turning || !watched->isWidgetType())
            return false;
        auto* const control = static_cast<QWidget*>(watched);
        if (!control->testAttribute(Qt::WA_SetFont) || isMenu(control) || !form->isAncestorOf(control))
            return false;
        const QFont& drawn = cachedDrawnFont(control->font());
        if (drawn == control->font())
            return false;
        // This change is not passed on: the control hears of the drawn font
        // instead.
        turning = true;
        control->setFont(drawn);
        turning = false;
        return true;
    }

private:
    QWidget* const form;
    bool turning = false;
};

} // namespace

void setUpLayout(QWidget* form, const std::function<void()>& setupUi)
{
    {
        const ControlFontsTurnedAsSet turned(form);
        setupUi();
    }
    applyLayoutFonts(form);
    // Polished now: controls that size themselves to their text
    // (platform::Label) have their size from here on, shown or not.
    form->ensurePolished();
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
        const QFont& drawn = cachedDrawnFont(font);
        if (!(drawn == font))
            widget->setFont(drawn);
    }
}

} // namespace platform
