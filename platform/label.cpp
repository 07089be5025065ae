#include "platform/label.h"

#include <QEvent>

namespace platform {

Label::Label(QWidget* parent)
    : QLabel(parent)
{
}

void Label::setCaption(const QString& text)
{
    setText(text);
    fitToCaption();
}

bool Label::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    switch (event->type()) {
    case QEvent::Polish:
        fitToCaption();
        break;
    // Until it is polished a label is still being laid out: the font its
    // layout names is not yet the one it is drawn with, and measuring with
    // it would load a font engine for nothing. Polishing fits it.
    case QEvent::FontChange:
    case QEvent::StyleChange:
        if (testAttribute(Qt::WA_WState_Polished))
            fitToCaption();
        break;
    default:
        break;
    }
    return handled;
}

void Label::fitToCaption()
{
    if (!text().isEmpty()) {
        resize(sizeHint());
        return;
    }
    setText(QStringLiteral(" "));
    const QSize blank = sizeHint();
    setText(QString());
    resize(blank);
}

} // namespace platform
