// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/numberbox.h"

#include <QColor>
#include <QPixmap>

namespace vx {

// A unit field of the conversion windows: an edit box on a rounded panel in one of the program's
// fixed colours ("plain", "right", "wrong", "source", kept in the property `vxField`).
//
// The field paints its panel itself, from a cache shared by all fields; the style sheet gives it
// its text colour and the skin its frame colours (`qproperty-frameColor`, `focusFrameColor`).
// The style sheet style would stroke and fill the rounded panel anew on every paint, and a field
// is painted on every key and every change of look.
class UnitField : public NumberBox {
    Q_OBJECT
    Q_PROPERTY(QColor frameColor READ frameColor WRITE setFrameColor)
    Q_PROPERTY(QColor focusFrameColor READ focusFrameColor WRITE setFocusFrameColor)
public:
    explicit UnitField(QWidget *parent = nullptr);

    // Returns false when the look was already that one.
    bool setLook(const char *look);
    QString look() const;

    QColor frameColor() const { return frame_; }
    void setFrameColor(const QColor &colour);
    QColor focusFrameColor() const { return focusFrame_; }
    void setFocusFrameColor(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The panel as it is painted now, from the shared cache.
    QPixmap panel() const;

    QColor frame_{0x80, 0x80, 0x80}, focusFrame_{0x30, 0x60, 0xc0};
};

} // namespace vx
