#include "platform/kind_button.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QStyle>

#include <array>
#include <map>
#include <utility>

namespace platform {

namespace {

// QCommonStyle draws a push button's icon and text this far apart.
constexpr int kStyleIconGap = 4;

QIcon standardGlyph(const QStyle& style, KindButton::Kind kind)
{
    // Some styles (Fusion among them, in Qt 6.4) have no retry or ignore
    // icon; a reload arrow and a forward arrow say the same.
    const auto icon = [&style](QStyle::StandardPixmap wanted, QStyle::StandardPixmap fallback) {
        const QIcon first = style.standardIcon(wanted);
        return first.isNull() ? style.standardIcon(fallback) : first;
    };
    switch (kind) {
    case KindButton::Kind::Close: return icon(QStyle::SP_DialogCloseButton, QStyle::SP_DialogCancelButton);
    case KindButton::Kind::Ignore: return icon(QStyle::SP_DialogIgnoreButton, QStyle::SP_ArrowForward);
    case KindButton::Kind::Retry: return icon(QStyle::SP_DialogRetryButton, QStyle::SP_BrowserReload);
    case KindButton::Kind::Ok: return icon(QStyle::SP_DialogOkButton, QStyle::SP_DialogApplyButton);
    case KindButton::Kind::Custom: break;
    }
    return {};
}

// Every window of a kind shows the same glyphs, so each is made once per
// process and dropped with the application object. Handing Qt the same
// pixmaps again matters for memory: Qt's pixmap cache keeps what it draws of
// an icon under that icon's pixmaps, and new pixmaps at every opening of a
// window would fill it with copies.
template <typename Key>
QIcon& onePerProcess(const Key& key)
{
    static std::map<Key, QIcon> icons;
    static bool emptiedWithApplication = false;
    if (!std::exchange(emptiedWithApplication, true)) {
        qAddPostRoutine([] {
            icons.clear();
            emptiedWithApplication = false;
        });
    }
    return icons[key];
}

ModalResult resultOf(KindButton::Kind kind)
{
    switch (kind) {
    case KindButton::Kind::Ok: return ModalResult::Ok;
    case KindButton::Kind::Ignore: return ModalResult::Ignore;
    case KindButton::Kind::Retry: return ModalResult::Retry;
    case KindButton::Kind::Close:
    case KindButton::Kind::Custom: break;
    }
    return ModalResult::None;
}

} // namespace

KindButton::KindButton(QWidget* parent)
    : QPushButton(parent)
{
    // Connected before any handler of the window's: the dialog is told its
    // result first, and ends once the press has been handled.
    connect(this, &QAbstractButton::clicked, this, &KindButton::finishPress);
}

void KindButton::setKind(Kind kind)
{
    buttonKind = kind;
    pressResult = resultOf(kind);
    if (kind == Kind::Custom)
        return;
    const int side = style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, this);
    glyphSize = QSize(side, side);
    // Only the application's style is shared by every button; a style of the
    // button's own (a style sheet's, say) may have icons of its own.
    if (style() == QApplication::style()) {
        QIcon& shared = onePerProcess(std::pair(int(kind), style()->name()));
        if (shared.isNull())
            shared = standardGlyph(*style(), kind);
        glyph = shared;
    } else {
        glyph = standardGlyph(*style(), kind);
    }
    showGlyph();
}

void KindButton::setGlyph(const QIcon& icon, QSize size)
{
    glyph = icon;
    glyphSize = size;
    showGlyph();
}

void KindButton::setSpacing(int pixels)
{
    glyphSpacing = pixels;
    showGlyph();
}

void KindButton::showGlyph()
{
    const int padding = glyphSpacing - kStyleIconGap;
    if (glyph.isNull() || padding <= 0) {
        setIcon(glyph);
        if (!glyph.isNull())
            setIconSize(glyphSize);
        return;
    }
    // QPushButton has no spacing of its own; a wider glyph with transparent
    // room on its right gives the same picture.
    const QSize padded = glyphSize + QSize(padding, 0);
    QIcon& shared = onePerProcess(std::tuple(glyph.cacheKey(), glyphSize.width(), glyphSize.height(), padding));
    if (shared.isNull()) {
        for (const qreal ratio : {1.0, 2.0}) {
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                QPixmap pixmap((QSizeF(padded) * ratio).toSize());
                pixmap.setDevicePixelRatio(ratio);
                pixmap.fill(Qt::transparent);
                QPainter painter(&pixmap);
                painter.drawPixmap(0, 0, glyph.pixmap(glyphSize, ratio, mode));
                painter.end();
                shared.addPixmap(pixmap, mode);
            }
        }
    }
    setIcon(shared);
    setIconSize(padded);
}

void KindButton::finishPress()
{
    if (buttonKind == Kind::Close) {
        window()->close();
        return;
    }
    if (pressResult == ModalResult::None)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window()); dialog && dialog->isVisible())
        dialog->done(static_cast<int>(pressResult));
}

} // namespace platform
