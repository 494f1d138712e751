// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QObject>

namespace vx {

// The family a font name stands for here. Where the name is only an alias (Liberation Sans
// stands in for Arial on Linux), Qt would resolve it again for every new size, which shows in
// the start-up time; asked for by the family it maps to, the same face is found at once.
inline QString resolvedFamily(const QString &wanted) {
    if (QFontDatabase::hasFamily(wanted))
        return wanted;
    const QString mapped = QFontInfo(QFont(wanted)).family();
    return mapped.isEmpty() ? wanted : mapped;
}

// The windows' fonts: Arial (Liberation Sans on Linux, with the same metrics), in pixels.
inline QFont arial(int pixelSize, bool bold = true) {
    static const QString family = resolvedFamily(QStringLiteral("Arial"));
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

inline bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// True for a key that types no character into an edit box: keys without text (arrows, Home,
// End), control characters (Backspace, Delete, Tab) and the box's own Ctrl keys, whatever text a
// platform gives those; Ctrl with Alt is AltGr on some keyboards, which types.
inline bool typesNothing(const QKeyEvent *key) {
    const QString typed = key->text();
    const auto mods = key->modifiers();
    return typed.isEmpty() || typed.front() < u' ' || typed.front() == u'\x7f' ||
           ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier));
}

// A control's objectName is how tests find it and, for settings, its key.
// An arrow key in a group of options, as a step through their list: Down and Right one on, Up
// and Left one back, anything else (or with a modifier but the keypad's) none.
inline int arrowStep(const QKeyEvent *key) {
    if (key->modifiers() & ~Qt::KeypadModifier)
        return 0;
    if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)
        return 1;
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left)
        return -1;
    return 0;
}

template <class W> W *named(W *widget, const char *name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace vx
