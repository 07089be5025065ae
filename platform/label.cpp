#include "platform/label.h"

#include <QEvent>

namespace platform {

Label::Label(QWidget* parent)
    : QLabel(parent)
{
}

void Label::setText(const QString& text)
{
    QLabel::setText(text);
    fitToCaption();
}

void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitToCaption();
}

void Label::fitToCaption()
{
    if (!text().isEmpty()) {
        resize(sizeHint());
        return;
    }
    QLabel::setText(QStringLiteral(" "));
    const QSize blank = sizeHint();
    QLabel::setText(QString());
    resize(blank);
}

} // namespace platform
