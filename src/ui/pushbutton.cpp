// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pushbutton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionButton>
#include <atomic>

namespace vx {

namespace {

quint64 nextGeneration() {
    static std::atomic<quint64> counter{0};
    return ++counter;
}

} // namespace

PushButton::PushButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent), generation_(nextGeneration()) {}

bool PushButton::event(QEvent *event) {
    // A disabled button swallows the mouse so that a click does not fall through to what lies
    // under it; a right click must still reach the window's skin menu, as it does everywhere.
    if (event->type() == QEvent::ContextMenu && !isEnabled())
        return QWidget::event(event);
    return QPushButton::event(event);
}

void PushButton::paintEvent(QPaintEvent *) {
    QStyleOptionButton option;
    initStyleOption(&option);
    const qreal ratio = devicePixelRatioF();
    // The generation stands for everything a change event announces (skin, palette, font); the
    // rest of what the style reads is in the option.
    const QString key =
        QString::asprintf("vx-button-%llu-%x-%x-%dx%d-%g-%llx-%u", generation_, uint(option.state),
                          uint(option.features), width(), height(), ratio, option.icon.cacheKey(),
                          uint(qHash(option.text)));
    QPixmap face;
    if (!QPixmapCache::find(key, &face)) {
        face = QPixmap((QSizeF(size()) * ratio).toSize());
        face.setDevicePixelRatio(ratio);
        face.fill(Qt::transparent);
        QPainter p(&face);
        p.setFont(font());
        style()->drawControl(QStyle::CE_PushButton, &option, &p, this);
        p.end();
        QPixmapCache::insert(key, face);
    }
    QPainter(this).drawPixmap(0, 0, face);
}

// Qt paints a button at once when it is pressed and again when it is let go, before its click
// runs, each time in a painting pass of its own with its own trip to the display. Painted with
// the next pass instead, the face shows just as soon: a click's work is done before the next
// pass, and a question box it opens runs that pass in its own event loop. Updates are off only
// while a press is taken, which runs no handler of the program's.
void PushButton::mousePressEvent(QMouseEvent *event) {
    setUpdatesEnabled(false);
    QPushButton::mousePressEvent(event);
    setUpdatesEnabled(true); // which asks for the update
}

void PushButton::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && isDown() && hitButton(event->position().toPoint())) {
        event->accept();
        release();
        return;
    }
    QPushButton::mouseReleaseEvent(event);
}

void PushButton::keyPressEvent(QKeyEvent *event) {
    setUpdatesEnabled(false);
    QPushButton::keyPressEvent(event);
    setUpdatesEnabled(true);
}

void PushButton::keyReleaseEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && isDown()) {
        event->accept();
        release();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void PushButton::release() {
    setDown(false); // asks for the update
    click();
}

void PushButton::changeEvent(QEvent *event) {
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::LocaleChange:
        generation_ = nextGeneration();
        update();
        break;
    default:
        break;
    }
    QPushButton::changeEvent(event);
}

} // namespace vx
