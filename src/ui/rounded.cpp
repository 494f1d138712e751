// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/rounded.h"

#include "ui/childwindow.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegion>
#include <QTextDocument>
#include <QTextEdit>

namespace vx {

namespace {

// One corner of a control, covered with the window's ground outside the corner's quarter ellipse,
// so the control looks cut to shape without a mask. It lies on the window above the control (a
// scroll area raises its own parts over anything of ours inside it), follows the control, and
// lets the mouse through to it.
class CornerCap : public QWidget {
public:
    CornerCap(QWidget *control, WindowGround *ground, Qt::Corner corner)
        : QWidget(control->window()), control_(control), ground_(ground), corner_(corner) {
        // Named as an inner part, like the parts of Qt's own controls.
        setObjectName(QStringLiteral("qt_vx_corner"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        place();
        setVisible(control->isVisibleTo(window()));
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == control_) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
                place();
                break;
            case QEvent::Show:
                show();
                break;
            case QEvent::Hide:
                hide();
                break;
            default:
                break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override {
        const QImage &ground = ground_->picture();
        const qreal ratio = ground.devicePixelRatio();
        if (patch_.isNull() || key_ != ground.cacheKey()) {
            patch_ = ground
                         .copy(QRect((QPointF(pos()) * ratio).toPoint(),
                                     (QSizeF(size()) * ratio).toSize()))
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            patch_.setDevicePixelRatio(ratio);
            QPainter p(&patch_);
            p.setRenderHint(QPainter::Antialiasing);
            p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawEllipse(QRectF(left() ? 0 : width() - kCornerDiameter,
                                 top() ? 0 : height() - kCornerDiameter, kCornerDiameter,
                                 kCornerDiameter));
            key_ = ground.cacheKey();
        }
        QPainter(this).drawImage(0, 0, patch_);
    }

private:
    bool left() const { return corner_ == Qt::TopLeftCorner || corner_ == Qt::BottomLeftCorner; }
    bool top() const { return corner_ == Qt::TopLeftCorner || corner_ == Qt::TopRightCorner; }

    void place() {
        const int r = kCornerDiameter / 2;
        const QRect c = control_->geometry();
        setGeometry(left() ? c.left() : c.right() + 1 - r, top() ? c.top() : c.bottom() + 1 - r, r,
                    r);
        patch_ = QImage(); // made for the old place
        raise();
    }

    QWidget *control_;
    WindowGround *ground_;
    Qt::Corner corner_;
    QImage patch_;
    qint64 key_ = 0;
};

// A scroll area on its window's ground is repainted on every line it gains. Under a mask, it and
// its scroll bar would paint through a clip of dozens of rectangles each time.
bool capCorners(QWidget *control) {
    if (!qobject_cast<QAbstractScrollArea *>(control) ||
        control->parentWidget() != control->window())
        return false;
    auto *ground =
        control->window()->findChild<WindowGround *>(QString(), Qt::FindDirectChildrenOnly);
    if (!ground)
        return false;
    // Made once; they follow the control from then on.
    if (!control->property("vxCornerCaps").toBool()) {
        control->setProperty("vxCornerCaps", true);
        for (Qt::Corner corner :
             {Qt::TopLeftCorner, Qt::TopRightCorner, Qt::BottomLeftCorner, Qt::BottomRightCorner})
            new CornerCap(control, ground, corner);
    }
    return true;
}

} // namespace

void SarokKerekites(QWidget *control) {
    // A mask makes every repaint of the control and of what lies under it clip to a region of
    // dozens of rectangles, so a control that can round itself is spared one.
    if (!control->property(kPaintsRoundCorners).toBool() && !capCorners(control)) {
        constexpr int d = kCornerDiameter;
        const QRect r = control->rect();
        QRegion region(r.adjusted(d / 2, 0, -d / 2, 0));
        region += QRegion(r.adjusted(0, d / 2, 0, -d / 2));
        region += QRegion(QRect(r.left(), r.top(), d, d), QRegion::Ellipse);
        region += QRegion(QRect(r.right() - d + 1, r.top(), d, d), QRegion::Ellipse);
        region += QRegion(QRect(r.left(), r.bottom() - d + 1, d, d), QRegion::Ellipse);
        region += QRegion(QRect(r.right() - d + 1, r.bottom() - d + 1, d, d), QRegion::Ellipse);
        control->setMask(region);
    }

    constexpr int margin = 5;
    if (auto *text = qobject_cast<QTextEdit *>(control)) {
        text->document()->setDocumentMargin(margin);
    } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
        line->setTextMargins(margin, 0, margin, 0);
    }
    control->update();
}

} // namespace vx
