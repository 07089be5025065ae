#include "platform/label.h"

namespace platform {

Label::Label(QWidget* parent)
    : QLabel(parent)
{
}

void Label::setText(const QString& text)
{
    QLabel::setText(text);
    resize(sizeHint());
}

} // namespace platform
