// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QObject>
#include <QRect>
#include <QWidget>
#include <array>
#include <vector>

class QLabel;
class QMenu;

namespace vx {

// A 33 × 33 box that shows one counting picture at 32 × 32, from the icon's best size for the
// screen, on a transparent ground.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent);
    void setPicture(const QString &name);
    QString pictureName() const { return name_; }
    QIcon icon() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString name_;
    // Read at the first paint: decoding every size of a picture file is slow, and most boxes
    // are never shown in a session.
    mutable QIcon icon_;
    mutable bool iconRead_ = false;
};

// The pictures to count in the ten-range of the addition and subtraction windows: two blocks of
// ten boxes on either side of a big sign, and the menu that changes the picture.
class CountingPictures : public QObject {
    Q_OBJECT
public:
    struct Look {
        QString sign;
        QRect signPlace;
        std::vector<const char *> menuOrder; // item names, top to bottom
    };
    CountingPictures(QWidget *window, const Look &look);

    // kep1 … kep10, then Image1 … Image10.
    const std::array<PictureBox *, 20> &boxes() const { return boxes_; }
    QMenu *menu() const { return menu_; }

    void hideAll();
    // The first `first` boxes of the left block and the first `second` of the right one.
    void showCounts(int first, int second);
    // Every box, shown or hidden, takes the picture stored under that name (letter case aside).
    void change(const QString &name);

    static QIcon pictureIcon(const QString &name);

private:
    std::array<PictureBox *, 20> boxes_{};
    QLabel *sign_;
    QMenu *menu_;
};

} // namespace vx
