// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drills/kivonform.h"

namespace vx {

namespace {

// Starts from the look the range drills share and replaces only what differs for subtraction.
DrillLook look() {
    DrillLook l = RangeDrill::rangeLook();
    l.caption = QStringLiteral("Vendrix -- Kivonás --");
    l.sign = QStringLiteral("-");
    // Copies l.sign, so the sign must be set before this line.
    l.szorzasjel = {{192, 52, 20, 60}, 48, Qt::AlignLeft, l.sign};
    l.timeSection = "KivonTimer";
    l.choiceSection = "KivonRadioButtonok";
    return l;
}

CountingPictures::Look pictureLook() {
    return {QStringLiteral("-"),
            {296, 280, 73, 73},
            {"Bann1", "Szl1", "Hamburger1", "Alma1", "Medve1", "Jepp1", "Paradicsom1", "Vonat1",
             "Kocsi1"}};
}

} // namespace

TKivonForm::TKivonForm(TForm1 *form1, QWidget *opener)
    : RangeDrill(form1, opener, look(), pictureLook()) {
    setObjectName(QStringLiteral("KivonForm"));
}

// Passes n and the random source straight to subtractionQuestion; an empty result goes back to the
// caller as it is.
std::optional<Question> TKivonForm::draw(Random &random, qint32 n) {
    return subtractionQuestion(random, n);
}

} // namespace vx
