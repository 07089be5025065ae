#include "platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMenuBar>
#include <QWidget>

namespace platform {

namespace {

constexpr char kSystemFamily[] = "System";
constexpr char kOldSansFamily[] = "MS Sans Serif";
constexpr char kSansFamily[] = "Liberation Sans";

void installSubstitutions()
{
    static const bool installed = [] {
        QFont::insertSubstitution(QLatin1String(kOldSansFamily), QLatin1String(kSansFamily));
        return true;
    }();
    Q_UNUSED(installed);
}

// The font a widget should draw with, from the font the layout gave it.
QFont drawnFont(const QFont& designed)
{
    if (designed.family() == QLatin1String(kSystemFamily)) {
        QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        system.setBold(true);
        return system;
    }
    QFont font = designed;
    // Named outright as well as substituted: a font engine Qt cached for the
    // old name before the substitution existed is not looked up again.
    if (designed.family() == QLatin1String(kOldSansFamily))
        font.setFamilies({QLatin1String(kSansFamily)});
    if (designed.resolveMask() & QFont::SizeResolved && designed.pointSize() > 0)
        font.setPixelSize(designed.pointSize());
    return font;
}

void applyTo(QWidget* widget)
{
    if (!widget->testAttribute(Qt::WA_SetFont))
        return;
    const QFont designed = widget->font();
    const QFont drawn = drawnFont(designed);
    if (drawn != designed || drawn.resolveMask() != designed.resolveMask())
        widget->setFont(drawn);
}

} // namespace

void applyLayoutFonts(QWidget* form)
{
    if (!form)
        return;
    installSubstitutions();
    applyTo(form);
    // findChildren() lists a parent before its children, so each child
    // resolves its unset attributes against its parent's final font.
    for (QWidget* child : form->findChildren<QWidget*>()) {
        if (qobject_cast<QMenuBar*>(child) && !child->testAttribute(Qt::WA_SetFont))
            child->setFont(QApplication::font("QMenuBar"));
        else
            applyTo(child);
    }
}

} // namespace platform
