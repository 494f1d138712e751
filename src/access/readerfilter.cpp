// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Between Qt and the screen readers: the events a reader should not hear are held back here.
#include "access/accessible.h"

#include <QAccessible>
#include <QWidget>

namespace vx {

namespace {

constexpr char kQuietValue[] = "vxQuietValue";
constexpr char kQuietDescription[] = "vxQuietDescription";
constexpr char kQuietCaret[] = "vxQuietCaret";

bool heldBack(const QAccessibleEvent *event) {
    const QObject *object = event->object();
    if (!object)
        return false;
    switch (event->type()) {
    case QAccessible::ValueChanged:
        return object->property(kQuietValue).toBool();
    case QAccessible::DescriptionChanged:
        return object->property(kQuietDescription).toBool();
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged: {
        // Of a box without the focus (a log that grows, a spin box left behind) they are no
        // news, and readers take them for a move of the focus.
        const auto *widget = qobject_cast<const QWidget *>(object);
        return object->property(kQuietCaret).toBool() || (widget && !widget->hasFocus());
    }
    default:
        return false;
    }
}

// What was in force before the filter came: Qt's default (null), or the handler of a tool that
// listens in, which then hears what readers would.
QAccessible::UpdateHandler passOn = nullptr;

// Between Qt and the screen readers: what is held back stays here, the rest goes on.
void tellReaders(QAccessibleEvent *event) {
    if (heldBack(event))
        return;
    if (passOn) {
        passOn(event);
        return;
    }
    // Qt's default hands the event to the platform's bridge, which it reaches only from
    // updateAccessibility with no handler installed, and no public call reaches it otherwise: the
    // filter steps aside for this one call, and whatever was installed comes back after it.
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(installed);
}

} // namespace

void installAccessibleRoles() {
    static const bool installed = [] {
        registerLineEditAccessible();
        registerChoiceAccessible();
        passOn = QAccessible::installUpdateHandler(tellReaders);
        return true;
    }();
    Q_UNUSED(installed);
}

void speak(QWidget *control, const QString &name, const QString &description) {
    if (!name.isEmpty())
        control->setAccessibleName(name);
    if (!description.isEmpty())
        control->setAccessibleDescription(description);
}

void keepValueQuiet(QWidget *gauge) {
    gauge->setProperty(kQuietValue, true);
}

void keepDescriptionQuiet(QWidget *control) {
    control->setProperty(kQuietDescription, true);
}

QuietCaret::QuietCaret(QWidget *box) : box_(box) {
    box_->setProperty(kQuietCaret, true);
}

QuietCaret::~QuietCaret() {
    box_->setProperty(kQuietCaret, QVariant());
}

} // namespace vx
