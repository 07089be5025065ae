#include "platform/kind_button.h"

#include "platform/pictures.h"

#include <QApplication>
#include <QCache>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyle>

#include <algorithm>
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

// A glyph as a button shows it, and its size in device-independent pixels.
struct Glyph {
    QIcon icon;
    QSize size;
};

// Every window of a kind shows the same glyphs, so each is made once per
// process: the style's icon looked up, a glyph file keyed, the room after it
// painted in. Handing Qt the same pixmaps again also matters for memory: Qt's
// pixmap cache keeps what it draws of an icon under that icon's pixmaps, and
// new pixmaps at every opening of a window would fill it with copies.
// Bounded, as the pixmaps a caller passes in may be new every time; emptied
// with the application object, before Qt's own caches go.
QCache<QString, Glyph>& glyphCache()
{
    static QCache<QString, Glyph> glyphs(32);
    static bool emptiedWithApplication = false;
    if (!std::exchange(emptiedWithApplication, true)) {
        qAddPostRoutine([] {
            glyphs.clear();
            emptiedWithApplication = false;
        });
    }
    return glyphs;
}

template <typename Make>
Glyph cachedGlyph(const QString& key, Make make)
{
    QCache<QString, Glyph>& glyphs = glyphCache();
    if (const Glyph* found = glyphs.object(key))
        return *found;
    const Glyph made = make();
    glyphs.insert(key, new Glyph(made));
    return made;
}

// A picture file: a PNG read as such, anything else as Qt reads it.
QPixmap readPicture(const QString& fileName)
{
    const QPixmap png = pngPicture(fileName);
    return png.isNull() ? QPixmap(fileName) : png;
}

// The glyph of a picture of images side by side, its keyed colour made
// transparent.
Glyph keyedGlyph(const QPixmap& twoUp)
{
    if (twoUp.isNull())
        return {};
    QImage image = twoUp.toImage().convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = twoUp.devicePixelRatio();
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::replace(line, line + image.width(), key, qRgba(0, 0, 0, 0));
    }

    // The images are as wide as they are high; in device pixels, so a
    // high-resolution pixmap is cut into high-resolution halves.
    const int count = std::max(1, image.width() / std::max(1, image.height()));
    const int width = image.width() / count;
    const auto part = [&](int index) {
        QPixmap pixmap = QPixmap::fromImage(image.copy(index * width, 0, width, image.height()));
        pixmap.setDevicePixelRatio(ratio);
        return pixmap;
    };
    QIcon icon;
    icon.addPixmap(part(0), QIcon::Normal);
    if (count > 1)
        icon.addPixmap(part(1), QIcon::Disabled);
    return {icon, (QSizeF(width, image.height()) / ratio).toSize()};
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
    connect(this, &QAbstractButton::clicked, this, &KindButton::onClicked);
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
        const QString key = QStringLiteral("kind %1 %2 %3")
                                .arg(int(kind))
                                .arg(quintptr(style()))
                                .arg(style()->name());
        glyph = cachedGlyph(key, [&] { return Glyph{standardGlyph(*style(), kind), glyphSize}; }).icon;
    } else {
        glyph = standardGlyph(*style(), kind);
    }
    showGlyph();
}

void KindButton::setGlyph(const QPixmap& twoUp)
{
    glyphFile.clear();
    keyGlyph(twoUp);
}

void KindButton::setGlyphFile(const QString& fileName)
{
    glyphFile = fileName;
    glyphFileRatio = 0;
    loadGlyphFile();
}

void KindButton::loadGlyphFile()
{
    if (glyphFile.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF() >= 1.5 ? 2.0 : 1.0;
    if (ratio == glyphFileRatio)
        return;
    glyphFileRatio = ratio;
    const Glyph keyed = cachedGlyph(QStringLiteral("file %1 %2").arg(glyphFile).arg(ratio), [&] {
        QPixmap twoUp;
        if (ratio == 2.0) {
            const qsizetype dot = glyphFile.lastIndexOf(u'.');
            const QString doubled = dot > glyphFile.lastIndexOf(u'/')
                ? glyphFile.left(dot) + QStringLiteral("@2x") + glyphFile.mid(dot)
                : glyphFile + QStringLiteral("@2x");
            twoUp = readPicture(doubled);
            if (!twoUp.isNull())
                twoUp.setDevicePixelRatio(2.0);
        }
        if (twoUp.isNull())
            twoUp = readPicture(glyphFile);
        return keyedGlyph(twoUp);
    });
    if (keyed.icon.isNull())
        return;
    glyph = keyed.icon;
    glyphSize = keyed.size;
    showGlyph();
}

void KindButton::keyGlyph(const QPixmap& twoUp)
{
    if (twoUp.isNull())
        return;
    // Keyed by the pixmap's data: the same picture passed again is found.
    const QString key = QStringLiteral("keyed %1 %2").arg(twoUp.cacheKey()).arg(twoUp.devicePixelRatio());
    const Glyph keyed = cachedGlyph(key, [&] { return keyedGlyph(twoUp); });
    glyph = keyed.icon;
    glyphSize = keyed.size;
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
    const QString key = QStringLiteral("padded %1 %2x%3 %4")
                            .arg(glyph.cacheKey())
                            .arg(glyphSize.width())
                            .arg(glyphSize.height())
                            .arg(padding);
    setIcon(cachedGlyph(key, [&] {
                QIcon icon;
                for (const qreal ratio : {1.0, 2.0}) {
                    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                        QPixmap pixmap((QSizeF(padded) * ratio).toSize());
                        pixmap.setDevicePixelRatio(ratio);
                        pixmap.fill(Qt::transparent);
                        QPainter painter(&pixmap);
                        painter.drawPixmap(0, 0, glyph.pixmap(glyphSize, ratio, mode));
                        painter.end();
                        icon.addPixmap(pixmap, mode);
                    }
                }
                return Glyph{icon, padded};
            }).icon);
    setIconSize(padded);
}

// Runs a press with the modal result held back until the clicked handlers
// have all run; if one of them throws, the press ends there.
template <typename Press>
auto KindButton::pressing(Press press)
{
    const QPointer<KindButton> alive(this); // a handler may delete the window
    const bool outermost = pressDepth == 0;
    ++pressDepth;
    try {
        auto result = press();
        if (!alive)
            return result;
        --pressDepth;
        if (outermost && std::exchange(pressPending, false))
            finishPress();
        return result;
    } catch (...) {
        if (alive) {
            --pressDepth;
            if (outermost)
                pressPending = false;
        }
        throw;
    }
}

void KindButton::click()
{
    pressing([this] {
        QPushButton::click();
        return true;
    });
}

bool KindButton::event(QEvent* event)
{
    // The windows connect their clicked handlers in their constructors; moving
    // our own connection behind theirs before the first show makes a click()
    // made outside our events (a dialog's Enter on its default button) reach
    // their handlers first too.
    if (event->type() == QEvent::Polish && !reconnected) {
        reconnected = true;
        disconnect(this, &QAbstractButton::clicked, this, &KindButton::onClicked);
        connect(this, &QAbstractButton::clicked, this, &KindButton::onClicked);
    }
    switch (event->type()) {
    case QEvent::ScreenChangeInternal: // the window moved to another screen
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        loadGlyphFile();
        break;
    default:
        break;
    }
    return pressing([this, event] { return QPushButton::event(event); });
}

void KindButton::onClicked()
{
    if (pressDepth > 0)
        pressPending = true;
    else
        finishPress();
}

void KindButton::finishPress()
{
    if (buttonKind == Kind::Close) {
        window()->close();
        return;
    }
    if (pressResult == ModalResult::None)
        return;
    // A handler may have ended the dialog already, with a result of its own.
    if (auto* dialog = qobject_cast<QDialog*>(window()); dialog && dialog->isVisible())
        dialog->done(static_cast<int>(pressResult));
}

} // namespace platform
