// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace vx {

// The six built-in looks, each a style sheet among the program's resources over a palette of its
// own, applied to the whole application at once so every window, shown or hidden, changes
// together.
class SkinManager : public QObject {
    Q_OBJECT
public:
    explicit SkinManager(QObject *parent = nullptr);

    static const QStringList &
    builtInNames(); // in list order; a name not among them falls back to the first
    static QString styleSheetFor(const QString &name);

    QString skinName() const { return name_; }
    // A name that is not exactly one of the six (letter case counts) falls back to the first.
    void setSkinName(const QString &name);

private:
    QString name_;
};

} // namespace vx
