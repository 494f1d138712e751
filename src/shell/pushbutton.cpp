#include "shell/pushbutton.h"

#include <QEvent>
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
