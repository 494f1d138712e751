// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drills/rangedrill.h"

#include <QRadioButton>

namespace vx {

namespace {

constexpr qint32 kRanges[] = {10, 20, 100, 1000, 10000};
// The whole client area in the ten-range; otherwise cut just below the range frame and the back
// button, so the picture rows lie outside.
constexpr int kWidth = 681, kTenRangeHeight = 387, kHeight = 290;

} // namespace

DrillLook RangeDrill::rangeLook() {
    DrillLook l;
    l.clientSize = {kWidth, kTenRangeHeight};
    l.answerLength = 5;
    l.hanyszor = {{-2, 48, 184, 79}, 64, Qt::AlignRight, {}};
    l.mennyi = {{216, 48, 184, 79}, 64, Qt::AlignLeft, {}};
    l.shown = {10000, 10000, 0};
    l.egyenlo = {{400, 60, 32, 60}, 48, Qt::AlignLeft, QStringLiteral("=")};
    l.annyi = {432, 48, 185, 73};
    l.annyiPixelSize = 64;
    l.osszSzamTop = 128;
    l.frame = {8, 144, 177, 145};
    l.frameCaption = QStringLiteral("Számkör választás");
    l.choiceName = QStringLiteral("számkör");
    const char *names[] = {"RB2", "RB3", "RB4", "RB5", "RB6"};
    const char *captions[] = {"10-es", "20-as", "100-as", "1.000-es", "10.000-es"};
    for (int i = 0; i < 5; ++i)
        l.choices.push_back(
            {names[i], QString::fromUtf8(captions[i]), {16, 160 + 24 * i, 145, 17}, kRanges[i]});
    l.memo = {456, 136, 161, 145};
    l.memoPixelSize = 15;
    return l;
}

RangeDrill::RangeDrill(TForm1 *form1, QWidget *opener, const DrillLook &look,
                       const CountingPictures::Look &pictureLook)
    : ArithmeticDrill(form1, opener, look), pictures_(new CountingPictures(this, pictureLook)) {}

void RangeDrill::settingsLoaded() {
    // Without a range nothing is drawn: the first question would be the form's 10000 and 10000,
    // with 0 judged right. The first range is taken instead.
    if (markedChoice() < 0)
        choices_.front()->setChecked(true);
}

void RangeDrill::General() {
    const int range = markedChoice();
    // Pictures show in the ten-range only. There, a box that shows in both questions is left as
    // it is: hidden and shown again, it and the ground under it would be painted anew.
    if (range != 0)
        pictures_->hideAll();
    const std::optional<Question> q = draw(random(), range >= 0 ? kRanges[range] : 0);
    if (q) {
        // The height is set for every question; a new one has the whole window painted at once,
        // an unchanged one leaves the painting to the controls that change.
        const QSize before = size();
        setFixedSize(kWidth, range == 0 ? kTenRangeHeight : kHeight);
        if (isVisible() && size() != before)
            repaint();
    }
    // With no range chosen nothing is drawn: the question on screen is counted again.
    showQuestion(q.value_or(state_.question()));
    if (q && range == 0)
        pictures_->showCounts(state_.ElsoSzam(), state_.MasodikSzam());
    awaitAnswer();
}

} // namespace vx
