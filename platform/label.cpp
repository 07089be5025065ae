// SPDX-License-Identifier: MIT
#include "platform/label.h"

#include "platform/process_cache.h"

#include <QEvent>
#include <QHash>
#include <QStyle>

namespace platform {

namespace {

// What a label's fitted size depends on besides its caption.
struct Measure {
    QString caption;
    QFont font;
    const QStyle* style;
    qreal pixelRatio;
    int dotsPerInch;
    QMargins margins;
    int margin;
    int indent;
    bool wordWrap;
    Qt::TextFormat format;
    int alignment;

    bool operator==(const Measure&) const = default;
};

size_t qHash(const Measure& m, size_t seed = 0)
{
    return qHashMulti(seed, m.caption, m.font, m.style, m.pixelRatio, m.dotsPerInch, m.margin, m.indent, m.alignment);
}

} // namespace

Label::Label(QWidget* parent)
    : QLabel(parent)
{}

void Label::setCaption(const QString& text)
{
    setText(text);
    fitToCaption();
}

bool Label::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    switch (event->type()) {
    case QEvent::Polish: fitToCaption(); break;
    // Until it is polished a label is still being laid out: the font its
    // layout names is not yet the one it is drawn with, and measuring with
    // it would load a font engine for nothing. Polishing fits it.
    case QEvent::StyleChange: processCache<QHash<Measure, QSize>>().clear(); [[fallthrough]];
    case QEvent::FontChange:
        if (testAttribute(Qt::WA_WState_Polished))
            fitToCaption();
        break;
    default: break;
    }
    return handled;
}

QSize Label::fittedSize(const QString& caption)
{
    const Measure key{caption,  font(),   style(),    devicePixelRatioF(), logicalDpiY(),   contentsMargins(),
                      margin(), indent(), wordWrap(), textFormat(),        int(alignment())};
    // Measuring a caption shapes its text. The windows open many times with
    // the same captions in the same fonts, so each measure is kept for the
    // process; they are forgotten when a label's style changes, as the
    // style's metrics may have.
    auto& sizes = processCache<QHash<Measure, QSize>>();
    auto found = sizes.constFind(key);
    if (found != sizes.constEnd())
        return *found;
    // An empty caption is measured as one blank.
    const QString shown = text();
    if (caption != shown)
        setText(caption);
    const QSize size = sizeHint();
    if (caption != shown)
        setText(shown);
    return *sizes.insert(key, size);
}

void Label::fitToCaption()
{
    resize(fittedSize(text().isEmpty() ? QStringLiteral(" ") : text()));
}

} // namespace platform
