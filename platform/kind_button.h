// SPDX-License-Identifier: MIT
#pragma once

#include "platform/modal_result.h"

#include <QIcon>
#include <QPushButton>
#include <QSize>

namespace platform {

// A push button of a standard kind: its glyph is the one Qt's Fusion style
// draws for the kind from Qt's own pictures (taken at build time, so that no
// icon theme is asked at run time), and pressing it (a click, Space, its "&"
// mnemonic, Enter when it is the default button) ends the dialog it sits in
// with the kind's modal result through QDialog::done, or, for the Close kind,
// closes its window. A glyph of its own can replace the standard one.
class KindButton : public QPushButton {
    Q_OBJECT

public:
    enum class Kind { Custom, Close, Ignore, Retry, Ok };
    Q_ENUM(Kind)

    explicit KindButton(QWidget* parent = nullptr);

    // The standard glyph and the modal result of the kind (Ok, Ignore and
    // Retry give their own result; Close and Custom give None). Custom keeps
    // the current glyph.
    void setKind(Kind kind);
    ModalResult modalResult() const { return pressResult; }

    // A glyph of the button's own, drawn at its natural size; QIcon picks the
    // pixmap for the screen's resolution and the button's state.
    void setGlyph(const QIcon& glyph, QSize size);

    // Room in pixels between the glyph and the caption; below Qt's own gap
    // (4 pixels) the gap stays as the style draws it.
    void setSpacing(int pixels);

private:
    void finishPress();
    void showGlyph();

    Kind buttonKind = Kind::Custom;
    ModalResult pressResult = ModalResult::None;
    QIcon glyph;
    QSize glyphSize;
    int glyphSpacing = 4;
};

} // namespace platform
