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
    case QEvent::FontChange:
    case QEvent::StyleChange:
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
