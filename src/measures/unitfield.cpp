// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "measures/unitfield.h"

#include "ui/rounded.h"

#include <QEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>

namespace vx {

namespace {

QColor groundOf(const QString &look) {
    if (look == u"right")
        return QColor(0, 128, 0);
    if (look == u"wrong")
        return QColor(255, 0, 0);
    if (look == u"source")
        return QColor(0, 0, 255);
    return QColor(255, 255, 255);
}

} // namespace

UnitField::UnitField(QWidget *parent) : NumberBox(Decimal, parent) {
    // The panel is rounded already, and antialiased where a mask would cut.
    setProperty(kPaintsRoundCorners, true);
}

bool UnitField::setLook(const char *look) {
    const QString value = QString::fromLatin1(look);
    const QString old = property("vxField").toString();
    if (old == value)
        return false;
    setProperty("vxField", value);
    // Only the source's text has a colour of its own in the sheet; the other looks differ in the
    // panel alone. Matching the sheet again costs more than painting a field, so it is done only
    // when the text colour changes, and not before the field's first showing, which does it.
    const bool textColourChanges = (old == u"source") != (value == u"source");
    if (textColourChanges && testAttribute(Qt::WA_WState_Polished))
        style()->polish(this);
    update();
    return true;
}

QString UnitField::look() const {
    return property("vxField").toString();
}

void UnitField::setFrameColor(const QColor &colour) {
    if (colour == frame_)
        return;
    frame_ = colour;
    update();
}

void UnitField::setFocusFrameColor(const QColor &colour) {
    if (colour == focusFrame_)
        return;
    focusFrame_ = colour;
    update();
}

QPixmap UnitField::panel() const {
    const qreal ratio = devicePixelRatioF();
    const QColor ground = groundOf(look());
    const QColor edge = hasFocus() ? focusFrame_ : frame_;
    const QString key = QString::asprintf("vx-unitfield-%08x-%08x-%dx%d-%g", ground.rgba(),
                                          edge.rgba(), width(), height(), ratio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QPixmap pixmap((QSizeF(size()) * ratio).toSize());
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(edge, 1));
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerDiameter / 2.0,
                      kCornerDiameter / 2.0);
    p.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void UnitField::paintEvent(QPaintEvent *event) {
    {
        QPainter p(this);
        p.drawPixmap(0, 0, panel());
    }
    // The sheet gives unit fields no ground and no border: this paints the text and the cursor.
    NumberBox::paintEvent(event);
}

} // namespace vx
