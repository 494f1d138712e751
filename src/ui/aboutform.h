// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/childwindow.h"

class QLabel;
class QTextEdit;

namespace vx {

// The help window: what the program holds, a picture, the hint about the skin menu and a credit.
class TAboutForm : public ChildWindow {
    Q_OBJECT
public:
    TAboutForm(TForm1 *form1, QWidget *opener);

protected:
    void FormActivate() override;
    void showEvent(QShowEvent *event) override;

private:
    QLabel *image1_;
    bool pictureLoaded_ = false;
    QLabel *label1_;
    QLabel *label2_;
    QTextEdit *richEdit1_;
};

} // namespace vx
