// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drills/drillcore.h"
#include "drills/pictures.h"

#include <optional>

namespace vx {

// What the addition and subtraction windows share: five number ranges, the window height that
// goes with the range of each question, and the pictures to count in the ten-range.
class RangeDrill : public ArithmeticDrill {
    Q_OBJECT
public:
    // The controls' places, common to both windows.
    static DrillLook rangeLook();

    // Every box, shown or hidden, takes the named picture; the question stays.
    void KepValtasClick(const QString &name) { pictures_->change(name); }
    const CountingPictures &pictures() const { return *pictures_; }

protected:
    RangeDrill(TForm1 *form1, QWidget *opener, const DrillLook &look,
               const CountingPictures::Look &pictureLook);

    // The question for the range 1 … n (n < 1: no range chosen).
    virtual std::optional<Question> draw(Random &random, qint32 n) = 0;
    void General() override;
    void settingsLoaded() override;

private:
    CountingPictures *pictures_;
};

} // namespace vx
