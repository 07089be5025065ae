// SPDX-License-Identifier: MIT
#include "platform/focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor& colour)
{
    // Undoes the sRGB gamma of a component in 0 to 1; the weights below sum to 1, so black gives 0
    // and white 1.
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    // Sorted first, so the order of the arguments does not matter: black and white give 1.05 /
    // 0.05 = 21, equal colours 1.
    const auto [dark, light] = std::minmax({luminance(a), luminance(b)});
    return (light + 0.05) / (dark + 0.05);
}

QColor ringColour(const QPalette& palette)
{
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    if (contrast(highlight, palette.color(QPalette::Active, QPalette::Window)) >= 3.0)
        return highlight;
    return palette.color(QPalette::Active, QPalette::WindowText);
}

} // namespace

FocusRing::FocusRing(QWidget* window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // The signal reports focus changes across the whole application, so follow() has to sort out
    // those of other windows.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* focus)
{
    const bool ours =
        focus && focus != parentWidget() && focus->window() == parentWidget() && !qobject_cast<QMenuBar*>(focus);
    // The filter leaves the old control before the new one gets it; the QPointer is null if the
    // old one was destroyed meanwhile.
    if (followed)
        followed->removeEventFilter(this);
    followed = ours ? focus : nullptr;
    if (!followed) {
        hide();
        return;
    }
    followed->installEventFilter(this);
    place();
    // Siblings created after the ring would otherwise be stacked above it.
    raise();
    show();
}

void FocusRing::place()
{
    const QRect inner(followed->mapTo(parentWidget(), QPoint()), followed->size());
    const QRect outer = inner.adjusted(-kWidth, -kWidth, kWidth, kWidth);
    // Set before the mask, which is cut from rect(): an 80x20 control at (10, 10) gives an 84x24
    // ring at (8, 8).
    setGeometry(outer);
    // Only the ring itself covers the window: what lies under its middle is
    // the control, drawn and clicked as ever.
    setMask(QRegion(rect()) - QRegion(rect().adjusted(kWidth, kWidth, -kWidth, -kWidth)));
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == followed) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize: place(); break;
        case QEvent::Hide: hide(); break;
        case QEvent::Show:
            // A control can be shown again after the focus has gone elsewhere.
            if (followed->hasFocus())
                show();
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Fills the whole rectangle; the mask from place() leaves just the border visible.
    painter.fillRect(rect(), ringColour(palette()));
}

void keepFocusVisible(QWidget* window)
{
    new FocusRing(window);
}

} // namespace platform
