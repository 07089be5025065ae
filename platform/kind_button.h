#pragma once

#include "platform/modal_result.h"

#include <QIcon>
#include <QPushButton>
#include <QSize>
#include <QString>

namespace platform {

// A push button of a standard kind: its glyph comes from the style, and
// pressing it ends the modal dialog it sits in with the kind's modal result
// (after the window's own clicked handlers have run), or, for the Close kind,
// closes its window. A glyph of its own can replace the standard one.
//
// "Pressing" is any way QPushButton is pressed: a click, Space, its "&"
// mnemonic, Enter when it is the default button, click().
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
    Kind kind() const { return buttonKind; }

    void setModalResult(ModalResult result) { pressResult = result; }
    ModalResult modalResult() const { return pressResult; }

    // A glyph drawn as images of equal width side by side: the first is the
    // normal look, the second (if any) the disabled one. The colour of the
    // lower-left pixel is transparent. The halves are cut in device pixels, so
    // a high-resolution pixmap (device pixel ratio 2) keeps its resolution.
    void setGlyph(const QPixmap& twoUp);

    // The same glyph from a picture file, in the resolution of the screen the
    // button is on: the file as named, or its double-resolution sibling
    // ("check.png", "check@2x.png") from a device pixel ratio of 1.5 up,
    // chosen again when the window moves to a screen of another ratio. Each
    // file is used as it is, never scaled: scaling would blend the keyed
    // colour into the edges of the glyph.
    void setGlyphFile(const QString& fileName);

    // Room in pixels between the glyph and the caption; below Qt's own gap
    // (4 pixels) the gap stays as the style draws it.
    void setSpacing(int pixels);
    int spacing() const { return glyphSpacing; }

public slots:
    // Pressing from code through this class ends the dialog at once.
    void click();

protected:
    bool event(QEvent* event) override;

private:
    template <typename Press> auto pressing(Press press);
    void onClicked();
    void finishPress();
    void showGlyph();
    void keyGlyph(const QPixmap& twoUp);
    void loadGlyphFile();

    Kind buttonKind = Kind::Custom;
    ModalResult pressResult = ModalResult::None;
    QIcon glyph;
    QString glyphFile;      // set by setGlyphFile, empty otherwise
    qreal glyphFileRatio = 0; // the ratio glyphFile was last loaded for
    QSize glyphSize;
    int glyphSpacing = 4;
    int pressDepth = 0;       // nesting of this button's own events and click()
    bool pressPending = false; // clicked was emitted inside them
    bool reconnected = false;
};

} // namespace platform
