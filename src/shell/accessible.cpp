#include "shell/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace vx {

namespace {

QAccessibleInterface *roleFactory(const QString &className, QObject *object) {
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("vx::PictureBox"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (widget->isWindow() &&
        (widget->inherits("vx::ChildWindow") || widget->inherits("vx::TForm1")))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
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

void announce(QWidget *control, const QString &description) {
    if (control->accessibleDescription() != description) {
        control->setAccessibleDescription(description);
        return;
    }
    QAccessibleEvent event(control, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace vx
