// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/services.h"

#include <QList>
#include <functional>
#include <memory>

class QWidget;

namespace vx {

class TForm1;
class TOsszeadForm;
class TKivonForm;
class TSzorzasForm;
class TOsztasForm;
class TMertekForm;
class TAboutForm;
class TTeruletForm;
class THosszuForm;
class TTerfogatForm;
class TTomegForm;

// The program's eleven windows, each created once and kept to the end.
struct AppWindows {
    TForm1 *Form1 = nullptr;
    TOsszeadForm *OsszeadForm = nullptr;
    TKivonForm *KivonForm = nullptr;
    TSzorzasForm *SzorzasForm = nullptr;
    TOsztasForm *OsztasForm = nullptr;
    TMertekForm *MertekForm = nullptr;
    TAboutForm *AboutForm = nullptr;
    TTeruletForm *TeruletForm = nullptr;
    THosszuForm *HosszuForm = nullptr;
    TTerfogatForm *TerfogatForm = nullptr;
    TTomegForm *TomegForm = nullptr;

    // All eleven, in the order of creation.
    QList<QWidget *> all() const;

    AppWindows() = default;
    AppWindows(const AppWindows &) = delete;
    AppWindows &operator=(const AppWindows &) = delete;
    ~AppWindows();
};

// Creates the eleven windows, hidden, in their fixed order and wires them to the given services.
std::unique_ptr<AppWindows> createWindows(const Services &services);

// The same in two steps: the main window alone, then the other ten, wired to it.
std::unique_ptr<AppWindows> createMainWindow(const Services &services);
void createOtherWindows(AppWindows &w);

// The program's start: shows the main window at once and builds the other ten right after its
// first paint, then runs `whenReady`. Building them takes longer than everything else before
// the first paint together, and the child cannot press a button in between: input that arrives
// meanwhile waits in the queue until the windows exist.
std::unique_ptr<AppWindows> startWindows(const Services &services,
                                         std::function<void()> whenReady = {});

} // namespace vx
