// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup.h"

#include "app/firstpaint.h"
#include "drills/kivonform.h"
#include "drills/osszeadform.h"
#include "drills/osztasform.h"
#include "drills/szorzasform.h"
#include "measures/hosszuform.h"
#include "measures/mertekform.h"
#include "measures/terfogatform.h"
#include "measures/teruletform.h"
#include "measures/tomegform.h"
#include "ui/aboutform.h"
#include "ui/mainwindow.h"

#include <QCoreApplication>
#include <QEvent>

namespace vx {

AppWindows::~AppWindows() {
    // The reverse of the order of creation; the main window, which the others use, goes last.
    delete TomegForm;
    delete TerfogatForm;
    delete HosszuForm;
    delete TeruletForm;
    delete AboutForm;
    delete MertekForm;
    delete OsztasForm;
    delete SzorzasForm;
    delete KivonForm;
    delete OsszeadForm;
    delete Form1;
}

QList<QWidget *> AppWindows::all() const {
    return {Form1,     OsszeadForm, KivonForm,  SzorzasForm,  OsztasForm, MertekForm,
            AboutForm, TeruletForm, HosszuForm, TerfogatForm, TomegForm};
}

std::unique_ptr<AppWindows> createWindows(const Services &services) {
    auto w = createMainWindow(services);
    createOtherWindows(*w);
    return w;
}

std::unique_ptr<AppWindows> createMainWindow(const Services &services) {
    auto w = std::make_unique<AppWindows>();
    w->Form1 = new TForm1(services);
    return w;
}

void createOtherWindows(AppWindows &w) {
    w.OsszeadForm = new TOsszeadForm(w.Form1, w.Form1);
    w.KivonForm = new TKivonForm(w.Form1, w.Form1);
    w.SzorzasForm = new TSzorzasForm(w.Form1, w.Form1);
    w.OsztasForm = new TOsztasForm(w.Form1, w.Form1);
    w.MertekForm = new TMertekForm(w.Form1, w.Form1);
    w.AboutForm = new TAboutForm(w.Form1, w.Form1);
    w.TeruletForm = new TTeruletForm(w.Form1, w.MertekForm);
    w.HosszuForm = new THosszuForm(w.Form1, w.MertekForm);
    w.TerfogatForm = new TTerfogatForm(w.Form1, w.MertekForm);
    w.TomegForm = new TTomegForm(w.Form1, w.MertekForm);

    w.Form1->setTargets(
        {w.OsszeadForm, w.KivonForm, w.SzorzasForm, w.OsztasForm, w.MertekForm, w.AboutForm});
    w.MertekForm->setTargets({w.TeruletForm, w.HosszuForm, w.TerfogatForm, w.TomegForm});

    // Every new widget asks to be styled in the next event loop pass, and with a style sheet
    // that is slow: styling hidden windows would only hold up input. Showing a window styles it
    // and its controls anyway.
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
}

std::unique_ptr<AppWindows> startWindows(const Services &services,
                                         std::function<void()> whenReady) {
    auto w = createMainWindow(services);
    afterFirstPaint(w->Form1, [w = w.get(), whenReady = std::move(whenReady)] {
        createOtherWindows(*w);
        if (whenReady)
            whenReady();
    });
    w->Form1->show();
    return w;
}

} // namespace vx
