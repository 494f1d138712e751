// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drills/pictures.h"

#include "access/accessible.h"
#include "ui/widgets.h"

#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPainter>

namespace vx {

namespace {

const QString kHint = QStringLiteral("Jobb egérgomb > képcsere");
// The hint for screen readers, which would say the arrow.
const QString kSpokenHint = QStringLiteral("Jobb egérgombbal más kép választható");

struct MenuItem {
    const char *name;
    const char *caption;
    const char *picture;
};

const MenuItem kMenuItems[] = {
    {"Bann1", "Banán", "Banan"},
    {"Szl1", "Szőlő", "Szolo"},
    {"Hamburger1", "Hamburger", "Hamburger"},
    {"Alma1", "Alma", "Alma"},
    {"Medve1", "Medve", "Medve"},
    {"Jepp1", "Jeep", "Jeep"},
    {"Paradicsom1", "Paradicsom", "Paradicsom"},
    {"Vonat1", "Vonat", "Vonat"},
    {"Kocsi1", "Kocsi", "Kocsi"},
};

// Picture k of a block sits in column ⌈k/2⌉ from the sign: odd k low, even k high.
QPoint boxPlace(int k, bool secondBlock) {
    const int column = (k + 1) / 2;
    const int top = k % 2 == 1 ? 344 : 304;
    const int left = secondBlock ? 408 + 40 * (column - 1) : 232 - 40 * (column - 1);
    return {left, top};
}

} // namespace

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {
    registerAccessible<PictureBox, QAccessible::Graphic>();
    setFixedSize(33, 33);
    setToolTip(kHint);
}

void PictureBox::setPicture(const QString &name) {
    name_ = name;
    icon_ = QIcon();
    iconRead_ = false;
    setProperty("vxPicture", name);
    update();
}

QIcon PictureBox::icon() const {
    if (!iconRead_) {
        icon_ = CountingPictures::pictureIcon(name_);
        iconRead_ = true;
    }
    return icon_;
}

void PictureBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // The icon engine picks the image that suits the screen's pixel ratio.
    icon().paint(&painter, QRect(0, 0, 32, 32));
}

QIcon CountingPictures::pictureIcon(const QString &name) {
    // Each picture file is read once and shared: both counting windows start with the same one.
    // Kept to the very end, so no pixmap outlives the application object in a static destructor.
    static auto &loaded = *new QHash<QString, QIcon>;
    const QString path = QStringLiteral(":/pictures/%1.ico").arg(name.toUpper());
    if (const auto it = loaded.constFind(path); it != loaded.constEnd())
        return *it;
    const QIcon icon = QFile::exists(path) ? QIcon(path) : QIcon();
    loaded.insert(path, icon);
    return icon;
}

CountingPictures::CountingPictures(QWidget *window, const Look &look) : QObject(window) {
    menu_ = new QMenu(window);
    menu_->setObjectName(QStringLiteral("KivonPopup"));
    for (const char *wanted : look.menuOrder) {
        for (const MenuItem &item : kMenuItems) {
            if (qstrcmp(item.name, wanted) != 0)
                continue;
            auto *action = menu_->addAction(QString::fromUtf8(item.caption));
            action->setObjectName(QString::fromLatin1(item.name));
            const QString picture = QString::fromLatin1(item.picture);
            connect(action, &QAction::triggered, this, [this, picture] { change(picture); });
        }
    }

    auto offerMenu = [this](QWidget *w) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, menu_,
                [this, w](const QPoint &pos) { menu_->popup(w->mapToGlobal(pos)); });
    };
    for (int i = 0; i < 20; ++i) {
        const bool second = i >= 10;
        const int k = i % 10 + 1;
        auto *box = new PictureBox(window);
        box->setObjectName(second ? QStringLiteral("Image%1").arg(k)
                                  : QStringLiteral("kep%1").arg(k));
        box->move(boxPlace(k, second));
        box->hide();
        box->setAccessibleDescription(kSpokenHint);
        offerMenu(box);
        boxes_[i] = box;
    }

    sign_ = new QLabel(look.sign, window);
    sign_->setObjectName(QStringLiteral("sLabelFX1"));
    sign_->setGeometry(look.signPlace);
    sign_->setFont(arial(96, false));
    sign_->setAlignment(Qt::AlignCenter);
    sign_->setProperty("vxRole", QStringLiteral("big"));
    sign_->setToolTip(kHint);
    sign_->setAccessibleName(look.sign == u"-" ? QStringLiteral("mínusz")
                                               : QStringLiteral("plusz"));
    sign_->setAccessibleDescription(kSpokenHint);
    offerMenu(sign_);

    change(QStringLiteral("Alma"));
}

void CountingPictures::hideAll() {
    for (PictureBox *box : boxes_)
        box->hide();
}

void CountingPictures::showCounts(int first, int second) {
    for (int k = 0; k < 10; ++k) {
        boxes_[k]->setVisible(k < first);
        boxes_[10 + k]->setVisible(k < second);
    }
}

void CountingPictures::change(const QString &name) {
    // Each box is named after what it shows, in the menu's words, for screen readers.
    QString spoken = name;
    for (const MenuItem &item : kMenuItems)
        if (name.compare(QLatin1String(item.picture), Qt::CaseInsensitive) == 0)
            spoken = QString::fromUtf8(item.caption);
    for (PictureBox *box : boxes_) {
        box->setPicture(name.toUpper());
        box->setAccessibleName(spoken);
    }
}

} // namespace vx
