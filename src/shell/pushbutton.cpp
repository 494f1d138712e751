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

// Qt paints a pressed button at once, in a painting pass of its own with its own trip to the
// display; painted with the next pass, the pressed face shows just as soon, since nothing runs
// before it, and costs no extra pass. Updates are off only while the button takes the press.
void PushButton::mousePressEvent(QMouseEvent *event) {
    setUpdatesEnabled(false);
    QPushButton::mousePressEvent(event);
    setUpdatesEnabled(true); // which asks for the update
}

void PushButton::keyPressEvent(QKeyEvent *event) {
    setUpdatesEnabled(false);
    QPushButton::keyPressEvent(event);
    setUpdatesEnabled(true);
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
