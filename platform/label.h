#pragma once

#include <QLabel>

namespace platform {

// A label that sizes itself to its caption, keeping its left edge and top
// where they are, as the layouts' auto-sized labels do: on every setText()
// and whenever its font changes (the layouts' fonts are applied after the
// caption is set). An empty caption is measured as one blank, so an empty
// label keeps a sliver of its background, as it was designed with.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);

    // Hides QLabel::setText: the code uic generates for a promoted label and
    // the windows' own calls come through this class.
    void setText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitToCaption();
};

} // namespace platform
