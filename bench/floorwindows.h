// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The floor of the start-up benchmark: the least a Qt program of ours must do. Eleven plain
// windows of the program's sizes, each with as many controls of each kind as the program's
// window, without fonts, style sheets, sounds or pictures. The benchmark of the windows checks
// that this stays true as the program changes.
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

namespace vx::bench {

// How many widgets of each Qt class a window holds (a class of the program counts as the Qt class
// it derives from).
inline QMap<QString, int> census(const QWidget *window) {
    QMap<QString, int> counts;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        const QMetaObject *m = w->metaObject();
        while (m->superClass() && !QByteArray(m->className()).startsWith('Q'))
            m = m->superClass();
        ++counts[QString::fromLatin1(m->className())];
    }
    return counts;
}

inline QString describe(const QMap<QString, int> &counts) {
    QStringList parts;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        parts << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
    return parts.join(QStringLiteral(", "));
}

struct FloorWindow {
    int width, height;
    // Controls made directly: buttons, labels, line edits, spin boxes, check boxes, radio buttons
    // (in a group box when there is one), group boxes, progress bars, scroll bars, text edits,
    // menus, plain widgets (the picture boxes), frames.
    int buttons, labels, lineEdits, spins, checks, radios, groups, gauges, scrollBars, texts, menus,
        plain, frames;
};

// In the order the program creates its windows.
inline const FloorWindow kFloorWindows[] = {
    // w    h   btn lbl edit spin chk rad grp gau scr txt menu plain frame
    {792, 137, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},   // main window
    {681, 387, 1, 14, 1, 0, 0, 5, 1, 2, 1, 1, 1, 20, 0}, // addition
    {681, 387, 1, 14, 1, 0, 0, 5, 1, 2, 1, 1, 1, 20, 0}, // subtraction
    {681, 290, 1, 13, 1, 0, 0, 10, 1, 2, 1, 1, 0, 0, 0}, // multiplication
    {681, 290, 1, 13, 1, 0, 0, 10, 1, 2, 1, 1, 0, 0, 0}, // division
    {688, 167, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   // measurement menu
    {577, 462, 1, 3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1},   // about
    {665, 426, 3, 20, 6, 6, 6, 6, 1, 2, 1, 1, 0, 0, 0},  // area
    {665, 426, 3, 14, 5, 5, 5, 5, 1, 2, 1, 1, 0, 0, 0},  // length
    {665, 426, 3, 18, 5, 5, 5, 5, 1, 2, 1, 1, 0, 0, 0},  // volume
    {665, 426, 3, 14, 5, 5, 5, 5, 1, 2, 1, 1, 0, 0, 0},  // mass
};

// The floor's eleven windows, hidden. Places do not matter, only that every control is there.
inline QList<QWidget *> buildFloorWindows() {
    QList<QWidget *> windows;
    for (const FloorWindow &f : kFloorWindows) {
        auto *window = new QWidget;
        window->setFixedSize(f.width, f.height);
        QWidget *radioParent = window;
        for (int i = 0; i < f.groups; ++i) {
            auto *group = new QGroupBox(QStringLiteral("Group"), window);
            group->setGeometry(8, 150, 170, 130);
            radioParent = group;
        }
        int y = 0;
        auto place = [&](QWidget *w) {
            w->setGeometry((y / 10) * 60, (y % 10) * 12, 56, 12);
            ++y;
        };
        for (int i = 0; i < f.buttons; ++i)
            place(new QPushButton(QStringLiteral("Button"), window));
        for (int i = 0; i < f.labels; ++i)
            place(new QLabel(QStringLiteral("Label"), window));
        for (int i = 0; i < f.lineEdits; ++i)
            place(new QLineEdit(window));
        for (int i = 0; i < f.spins; ++i)
            place(new QSpinBox(window));
        for (int i = 0; i < f.checks; ++i)
            place(new QCheckBox(window));
        for (int i = 0; i < f.radios; ++i)
            new QRadioButton(QStringLiteral("Choice"), radioParent);
        for (int i = 0; i < f.gauges; ++i)
            place(new QProgressBar(window));
        for (int i = 0; i < f.scrollBars; ++i)
            place(new QScrollBar(Qt::Vertical, window));
        for (int i = 0; i < f.texts; ++i)
            place(new QTextEdit(window));
        for (int i = 0; i < f.menus; ++i)
            new QMenu(window);
        for (int i = 0; i < f.plain; ++i)
            place(new QWidget(window));
        for (int i = 0; i < f.frames; ++i)
            place(new QFrame(window));
        windows << window;
    }
    return windows;
}

} // namespace vx::bench
