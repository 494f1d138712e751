// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drills/osszeadform.h"

namespace vx {

namespace {

// Only what differs from the shared range layout is set here; the places of the numbers, range
// choices and log come from rangeLook().
DrillLook look() {
    DrillLook l = RangeDrill::rangeLook();
    l.caption = QStringLiteral("Vendrix -- Összeadás --");
    l.sign = QStringLiteral("+");
    // Copies l.sign, so the sign has to be set first.
    l.szorzasjel = {{184, 60, 32, 60}, 48, Qt::AlignLeft, l.sign};
    l.timeSection = "OsszeTimer";
    l.choiceSection = "OsszeRadioButtonok";
    return l;
}

// Each name must equal a kMenuItems name exactly, letter case included, or CountingPictures adds
// no menu entry for it.
CountingPictures::Look pictureLook() {
    return {QStringLiteral("+"),
            {304, 280, 60, 111},
            {"Alma1", "Bann1", "Medve1", "Hamburger1", "Jepp1", "Kocsi1", "Paradicsom1", "Szl1",
             "Vonat1"}};
}

} // namespace

TOsszeadForm::TOsszeadForm(TForm1 *form1, QWidget *opener)
    : RangeDrill(form1, opener, look(), pictureLook()) {
    setObjectName(QStringLiteral("OsszeadForm"));
}

// With no range marked n is 0; an empty result makes General() keep the question on screen.
std::optional<Question> TOsszeadForm::draw(Random &random, qint32 n) {
    return additionQuestion(random, n);
}

} // namespace vx
