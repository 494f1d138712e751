// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/speech.h"

#include <QList>
#include <QPair>
#include <QVariantMap>

class QTimer;

namespace vx {

// A screen reader on the desktop's accessibility bus: one the desktop switched on says so
// (ScreenReaderEnabled); one started by hand only turns the bus on (IsEnabled) and listens to the
// applications' focus and caret through the bus's registry.
class AtspiReaderWatch : public ScreenReaderWatch {
    Q_OBJECT
public:
    AtspiReaderWatch();
    ~AtspiReaderWatch() override;

    void start() override;
    bool running() const override { return running_; }

    // Whether the registry's listeners (bus name, event) hold a screen reader's.
    static bool readerListens(const QList<QPair<QString, QString>> &events);

private slots:
    void launcherChanged(const QString &interface, const QVariantMap &changed,
                         const QStringList &invalidated);
    void look();

private:
    void lookAtListeners();
    void update();

    QTimer *recheck_ = nullptr;
    bool started_ = false;
    bool busConnected_ = false;
    bool screenReaderEnabled_ = false;
    bool isEnabled_ = false;
    bool listening_ = false;
    bool running_ = false;
};

} // namespace vx
