#include "shell/rounded.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QRegion>
#include <QTextDocument>
#include <QTextEdit>

namespace vx {

void SarokKerekites(QWidget *control) {
    // A mask makes every repaint of the control and of what lies under it clip to a region of
    // dozens of rectangles, so a control that can round itself is spared one.
    if (!control->property(kPaintsRoundCorners).toBool()) {
        constexpr int d = 20; // corner ellipse diameter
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
