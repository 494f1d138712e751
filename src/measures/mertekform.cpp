// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "measures/mertekform.h"

#include "access/accessible.h"
#include "ui/pushbutton.h"
#include "ui/widgets.h"

#include <QPushButton>
#include <QShowEvent>

namespace vx {

TMertekForm::TMertekForm(TForm1 *form1, QWidget *opener)
    : ChildWindow(form1, opener, QStringLiteral("Vendrix -- Mértékegységek váltása --"),
                  QSize(688, 167)) {
    setObjectName(QStringLiteral("MertekForm"));
    // A menu holds no work: Esc goes back, as the back button does.
    setEscapeCloses(true);
    setCursor(Qt::UpArrowCursor);

    struct MenuButton {
        const char *name;
        const char *caption;
        const char *spoken; // the Hungarian name alone: a reader would say the brackets and arrow
        bool enabled;
    };
    // In tab order: left and right column, row by row.
    const MenuButton buttons[] = {
        {"TeruletBtn", "Terület A (area)", "Terület", true},
        {"Hosszusag", "Hosszúság l (longitudo)", "Hosszúság", true},
        {"TerfogatBtn", "Térfogat V (volumen)", "Térfogat", true},
        {"TomegBtn", "Tömeg m (massa)", "Tömeg", true},
        {"IdoBtn", "Idő t (tempus)", "Idő", false},
        {"SzogBtn", "Szög", "Szög", false},
        {"HomersekletBtn", "Hőmérséklet T (temperature)", "Hőmérséklet", false},
        {"VegeBtn", "<- Főmenű", "Vissza a főmenübe", true},
    };
    const QFont font = arial(16);
    QPushButton *made[std::size(buttons)];
    for (int i = 0; i < int(std::size(buttons)); ++i) {
        auto *b = new PushButton(QString::fromUtf8(buttons[i].caption), this);
        b->setObjectName(QString::fromLatin1(buttons[i].name));
        b->setGeometry(i % 2 == 0 ? 16 : 384, 8 + 40 * (i / 2), 289, 25);
        b->setFont(font);
        b->setCursor(Qt::PointingHandCursor);
        b->setEnabled(buttons[i].enabled);
        b->setAutoDefault(false);
        speak(b, QString::fromUtf8(buttons[i].spoken));
        made[i] = b;
    }
    connect(made[0], &QPushButton::clicked, this,
            [this, b = made[0]] { open(targets_.terulet, b); });
    connect(made[1], &QPushButton::clicked, this,
            [this, b = made[1]] { open(targets_.hosszu, b); });
    connect(made[2], &QPushButton::clicked, this,
            [this, b = made[2]] { open(targets_.terfogat, b); });
    connect(made[3], &QPushButton::clicked, this, [this, b = made[3]] { open(targets_.tomeg, b); });
    connect(made[7], &QPushButton::clicked, this, &QWidget::close);
    for (int i = 4; i < 7; ++i)
        speak(made[i], {}, QStringLiteral("Még nem használható"));
}

void TMertekForm::open(ChildWindow *target, QPushButton *button) {
    if (!target)
        return;
    openedBy_ = button;
    hide();
    target->showModal();
}

void TMertekForm::showEvent(QShowEvent *event) {
    // Back from a conversion window, the keys go on where they left: on the button that opened
    // it, as in the main window.
    if (openedBy_ && !event->spontaneous())
        openedBy_->setFocus(Qt::OtherFocusReason);
    openedBy_ = nullptr;
    ChildWindow::showEvent(event);
}

} // namespace vx
