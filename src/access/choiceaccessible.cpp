// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access/accessible.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QKeySequence>
#include <QRadioButton>

namespace vx {

namespace {

// The label without its mnemonic marks, as Qt's own interface reads a button's: "&&" is a literal
// "&", and a mark at the very end stays.
QString withoutMnemonic(QString text) {
    for (qsizetype at = text.indexOf(u'&'); at != -1 && at < text.size() - 1;
         at = text.indexOf(u'&', at + 1))
        text.remove(at, 1);
    return text;
}

// An option of a group as screen readers see it: as Qt's own, but not labelled by its group. A
// reader names the group once as the focus enters it; told that the group also labels each
// option, Orca says the group's name again with every option an arrow reaches.
class ChoiceAccessible : public QAccessibleWidget {
public:
    explicit ChoiceAccessible(QRadioButton *choice)
        : QAccessibleWidget(choice, QAccessible::RadioButton) {
        addControllingSignal(QStringLiteral("toggled(bool)"));
    }

    QRadioButton *choice() const { return static_cast<QRadioButton *>(widget()); }

    QString text(QAccessible::Text t) const override {
        QString s;
        if (t == QAccessible::Name) {
            s = widget()->accessibleName();
            if (s.isEmpty())
                s = withoutMnemonic(choice()->text());
        } else if (t == QAccessible::Accelerator) {
            s = QKeySequence::mnemonic(choice()->text()).toString(QKeySequence::NativeText);
        }
        return s.isEmpty() ? QAccessibleWidget::text(t) : s;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = choice()->isChecked();
        s.pressed = choice()->isDown();
        return s;
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto all = QAccessibleWidget::relations(match);
        QObject *group = qobject_cast<QGroupBox *>(widget()->parentWidget());
        all.removeIf([group](const auto &r) {
            return group && r.second == QAccessible::Label && r.first->object() == group;
        });
        return all;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override {
        if (!widget()->isEnabled())
            return;
        if (action == toggleAction())
            choice()->toggle();
        else
            QAccessibleWidget::doAction(action);
    }
};

} // namespace

void registerChoiceAccessible() {
    registerAccessible<QRadioButton, ChoiceAccessible>();
}

} // namespace vx
