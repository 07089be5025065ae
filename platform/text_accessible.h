// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace platform {

// What our accessible interfaces for text controls (the masked rate field,
// the memos) share with each other and with Qt's own: the editable-text
// role, the text and editable-text interfaces, and a state that says
// whether the text can be selected and edited. The control is read-only
// when its "readOnly" property says so, as QLineEdit's and
// QPlainTextEdit's do.
class TextAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit TextAccessible(QWidget* control)
        : QAccessibleWidget(control, QAccessible::EditableText)
    {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (widget()->property("readOnly").toBool())
            state.readOnly = true;
        else
            state.editable = true;
        state.selectableText = true;
        return state;
    }
};

} // namespace platform
