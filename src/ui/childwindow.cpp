// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/childwindow.h"

#include "access/accessible.h"
#include "platform/windowframe.h"
#include "ui/mainwindow.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace vx {

WindowGround::WindowGround(QWidget *window) : QObject(window), window_(window) {
    window->setAttribute(Qt::WA_OpaquePaintEvent);
    window->installEventFilter(this);
}

const QImage &WindowGround::picture() {
    const qreal ratio = window_->devicePixelRatioF();
    // In the format of the window's own image, so a band is copied as it is, not converted
    // pixel by pixel: X gives windows an image with alpha, other platforms one without.
    QImage::Format format = QImage::Format_RGB32;
    if (QBackingStore *store = window_->backingStore())
        if (const auto *image = dynamic_cast<const QImage *>(store->paintDevice()))
            if (image->format() == QImage::Format_ARGB32_Premultiplied)
                format = image->format();
    if (picture_.isNull() || picture_.devicePixelRatio() != ratio || picture_.format() != format) {
        picture_ = QImage((QSizeF(window_->size()) * ratio).toSize(), format);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::black);
        QPainter p(&picture_);
        // As Qt scales a ground texture on a high-density screen.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect all = window_->rect();
        const QBrush ground = window_->palette().brush(QPalette::Window);
        // Anchored at the window's origin, as when Qt fills the ground itself.
        if (ground.style() == Qt::TexturePattern)
            p.drawTiledPixmap(all, ground.texture());
        else
            p.fillRect(all, ground);
        if (window_->testAttribute(Qt::WA_StyledBackground)) {
            QStyleOption option;
            option.initFrom(window_);
            window_->style()->drawPrimitive(QStyle::PE_Widget, &option, &p, window_);
        }
    }
    return picture_;
}

void WindowGround::paint(const QRegion &region) {
    const QImage &ground = picture();
    const qreal ratio = ground.devicePixelRatio();
    // Below the engine's threshold of 96 rows, with room for a clip that is not band-aligned.
    constexpr int kBand = 64;
    QPainter p(window_);
    // The ground is opaque and the first thing painted: a copy, with nothing to blend.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &r : region)
        for (int y = r.top(); y <= r.bottom(); y += kBand) {
            const QRect band(r.left(), y, r.width(), std::min(kBand, r.bottom() - y + 1));
            p.drawImage(QRectF(band), ground,
                        QRectF(band.topLeft() * ratio, QSizeF(band.size()) * ratio));
        }
}

bool WindowGround::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::Resize:
    case QEvent::Hide:
        picture_ = QImage();
        break;
    case QEvent::Paint:
        paint(static_cast<QPaintEvent *>(event)->region());
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool pressFocusedButton(QWidget *window, QKeyEvent *event) {
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) ||
        (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // The buttons are no dialog's default buttons, so they leave Enter to the window.
    auto *button = qobject_cast<QPushButton *>(window->focusWidget());
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    return true;
}

ChildWindow::ChildWindow(TForm1 *form1, QWidget *opener, const QString &caption, QSize clientSize)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      form1_(form1), opener_(opener) {
    registerAccessible<ChildWindow, QAccessible::Window>();
    new WindowGround(this);
    setWindowTitle(caption);
    // A reader would say the caption's dashes: "Vendrix -- Szorzás --" is "Vendrix, Szorzás".
    QStringList parts = caption.split(QStringLiteral("--"), Qt::SkipEmptyParts);
    for (QString &part : parts)
        part = part.trimmed();
    parts.removeAll(QString());
    setAccessibleName(parts.join(QStringLiteral(", ")));
    setFixedSize(clientSize);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_QuitOnClose, false);
    form1_->addSkinShortcuts(this);
}

void ChildWindow::showModal() {
    show();
    FormActivate();
    // Again after the activation, which may set the window's height for its first question.
    centreOnScreen(this);
    raise();
    activateWindow();
}

void ChildWindow::showEvent(QShowEvent *event) {
    // Placed before it is mapped, so it appears where it stays, at every showing.
    if (!event->spontaneous())
        centreOnScreen(this);
    QWidget::showEvent(event);
}

void ChildWindow::FormClick() {
    form1_->Szoveg(QStringLiteral("LeaveMeAlone"));
}

void ChildWindow::closeEvent(QCloseEvent *event) {
    // The close query never refuses: sound, the opener back, then the window's own close.
    form1_->Szoveg(QStringLiteral("ByeBye"));
    if (opener_)
        opener_->show();
    FormClose();
    event->accept();
}

void ChildWindow::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        !childAt(event->position().toPoint())) {
        FormClick();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ChildWindow::keyPressEvent(QKeyEvent *event) {
    // Keys the focused control left alone. Esc is not claimed by any control here, so it can
    // stand for the back button.
    if (escapeCloses_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    if (pressFocusedButton(this, event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChildWindow::contextMenuEvent(QContextMenuEvent *event) {
    form1_->popupSkinMenu(event->globalPos());
    event->accept();
}

} // namespace vx
