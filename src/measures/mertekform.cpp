#include "measures/mertekform.h"

#include "shell/accessible.h"
#include "shell/pushbutton.h"
#include "shell/widgets.h"

#include <QPushButton>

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
        bool enabled;
    };
    // In tab order: left and right column, row by row.
    const MenuButton buttons[] = {
        {"TeruletBtn", "Terület A (area)", true},
        {"Hosszusag", "Hosszúság l (longitudo)", true},
        {"TerfogatBtn", "Térfogat V (volumen)", true},
        {"TomegBtn", "Tömeg m (massa)", true},
        {"IdoBtn", "Idő t (tempus)", false},
        {"SzogBtn", "Szög", false},
        {"HomersekletBtn", "Hőmérséklet T (temperature)", false},
        {"VegeBtn", "<- Főmenű", true},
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
        made[i] = b;
    }
    connect(made[0], &QPushButton::clicked, this, [this] { open(targets_.terulet); });
    connect(made[1], &QPushButton::clicked, this, [this] { open(targets_.hosszu); });
    connect(made[2], &QPushButton::clicked, this, [this] { open(targets_.terfogat); });
    connect(made[3], &QPushButton::clicked, this, [this] { open(targets_.tomeg); });
    connect(made[7], &QPushButton::clicked, this, &QWidget::close);
    // The caption's arrow is drawn with signs that a reader would spell out.
    speak(made[7], QStringLiteral("Vissza a főmenübe"));
    for (int i = 4; i < 7; ++i)
        speak(made[i], {}, QStringLiteral("Még nem használható"));
}

void TMertekForm::open(ChildWindow *target) {
    if (!target)
        return;
    hide();
    target->showModal();
}

} // namespace vx
