// SPDX-License-Identifier: MIT
#include "platform/kind_button.h"

#include "platform/pictures.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QStyle>

#include <initializer_list>
#include <map>
#include <tuple>
#include <utility>

namespace platform {

namespace {

// QCommonStyle draws a push button's icon and text this far apart.
constexpr int kStyleIconGap = 4;

// Qt's Fusion style makes these icons of pictures built into Qt; ours are
// those pictures, taken at build time (resources/standard_glyph.cpp), so the
// icons are the same. Asked at run time, the style would look each glyph up
// in the desktop's icon theme and decode its pictures, which loads every
// image format plug-in: on X11, over a fifth of the program's start-up.
QStringList glyphSizes(const char* name, std::initializer_list<int> sizes)
{
    QStringList paths;
    for (const int size : sizes)
        paths << QStringLiteral(":/cambix/%1-%2.argb").arg(QLatin1String(name)).arg(size);
    return paths;
}

QIcon standardGlyph(KindButton::Kind kind)
{
    // Fusion has no retry or ignore glyph: a reload arrow and a forward arrow
    // say the same.
    switch (kind) {
    case KindButton::Kind::Close: return pictureSizesIcon(glyphSizes("close", {16, 32, 128}));
    case KindButton::Kind::Ignore: return pictureSizesIcon(glyphSizes("ignore", {16, 32, 128}));
    case KindButton::Kind::Retry: return pictureSizesIcon(glyphSizes("retry", {24, 32}));
    case KindButton::Kind::Ok: return pictureSizesIcon(glyphSizes("ok", {16, 32, 128}));
    case KindButton::Kind::Custom: break;
    }
    return {};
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
    glyph = standardGlyph(kind);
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
