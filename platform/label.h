// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace platform {

// A label that sizes itself to its caption, keeping its left edge and top
// where they are, as the layouts' auto-sized labels do: when a caption is set
// through setCaption(), when it is first polished (the caption its layout
// gave it, in the font it is drawn with), and whenever its font or style
// changes after that. An empty caption is measured as one blank, so an empty
// label keeps a sliver of its background, as it was designed with.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);

    void setCaption(const QString& text);

protected:
    bool event(QEvent* event) override;

private:
    void fitToCaption();
    QSize fittedSize(const QString& caption);
};

} // namespace platform
