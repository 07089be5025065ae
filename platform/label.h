#pragma once

#include <QLabel>

namespace platform {

// A label that sizes itself to its caption on every setText(), keeping its
// left edge and top where they are, as the layouts' auto-sized labels do.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);

    // Hides QLabel::setText: the code uic generates for a promoted label and
    // the windows' own calls come through this class.
    void setText(const QString& text);
};

} // namespace platform
