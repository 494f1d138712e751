// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/posix/screenreaderwatch.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QSet>
#include <QTimer>

namespace vx {

namespace {

// The accessibility bus's launcher, which says whether assistive technology is on.
const QString kA11yService = QStringLiteral("org.a11y.Bus");
const QString kA11yPath = QStringLiteral("/org/a11y/bus");
const QString kA11yStatus = QStringLiteral("org.a11y.Status");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kScreenReader = QStringLiteral("ScreenReaderEnabled");
const QString kIsEnabled = QStringLiteral("IsEnabled");
// On the accessibility bus: the registry of the events its clients listen to.
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRegistryPath = QStringLiteral("/org/a11y/atspi/registry");
const QString kBusConnection = QStringLiteral("vendrix-a11y-watch");
constexpr int kReplyMs = 2000;

bool asBool(const QVariant &v) {
    return v.canConvert<QDBusVariant>() ? v.value<QDBusVariant>().variant().toBool() : v.toBool();
}

QDBusMessage launcherCall(const QString &method) {
    QDBusMessage m = QDBusMessage::createMethodCall(
        kA11yService, kA11yPath, method == u"GetAddress" ? kA11yService : kProperties, method);
    // Asking must not start the accessibility bus where the desktop runs none.
    m.setAutoStartService(false);
    return m;
}

bool launcherFlag(const QString &name) {
    QDBusMessage get = launcherCall(QStringLiteral("Get"));
    get << kA11yStatus << name;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, kReplyMs);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           asBool(reply.arguments().front());
}

// The listeners the registry knows: the bus name and the event of each.
QList<QPair<QString, QString>> registeredEvents(const QDBusConnection &bus) {
    QList<QPair<QString, QString>> events;
    const QDBusMessage call = QDBusMessage::createMethodCall(kRegistry, kRegistryPath, kRegistry,
                                                             QStringLiteral("GetRegisteredEvents"));
    const QDBusMessage reply = bus.call(call, QDBus::Block, kReplyMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return events;
    const QDBusArgument array = reply.arguments().front().value<QDBusArgument>();
    array.beginArray();
    while (!array.atEnd()) {
        QString name, event;
        array.beginStructure();
        array >> name >> event;
        array.endStructure();
        events.append({name, event});
    }
    array.endArray();
    return events;
}

} // namespace

bool AtspiReaderWatch::readerListens(const QList<QPair<QString, QString>> &events) {
    // A screen reader follows the focus and the caret of every application: it listens to the
    // old focus event and to caret moves. Tools that only watch windows or the mouse (a
    // magnifier, a desktop shell, an on-screen keyboard) do not ask for both.
    QSet<QString> focus, caret;
    for (const auto &[name, event] : events) {
        const QString e = event.toLower();
        if (e.startsWith(u"focus:"))
            focus.insert(name);
        else if (e.startsWith(u"object:textcaretmoved") || e.startsWith(u"object:text-caret-moved"))
            caret.insert(name);
    }
    return focus.intersects(caret);
}

AtspiReaderWatch::AtspiReaderWatch() {
    recheck_ = new QTimer(this);
    recheck_->setSingleShot(true);
    // Listeners come and go in bursts as a client starts or ends: one look after the burst.
    recheck_->setInterval(200);
    connect(recheck_, &QTimer::timeout, this, &AtspiReaderWatch::look);
}

AtspiReaderWatch::~AtspiReaderWatch() {
    if (busConnected_)
        QDBusConnection::disconnectFromBus(kBusConnection);
}

void AtspiReaderWatch::start() {
    if (started_)
        return;
    started_ = true;
    QDBusConnection::sessionBus().connect(kA11yService, kA11yPath, kProperties,
                                          QStringLiteral("PropertiesChanged"), this,
                                          SLOT(launcherChanged(QString, QVariantMap, QStringList)));
    look();
}

void AtspiReaderWatch::launcherChanged(const QString &interface, const QVariantMap &changed,
                                       const QStringList &) {
    if (interface != kA11yStatus)
        return;
    if (changed.contains(kScreenReader))
        screenReaderEnabled_ = asBool(changed.value(kScreenReader));
    if (changed.contains(kIsEnabled))
        isEnabled_ = asBool(changed.value(kIsEnabled));
    // A reader that says so is heeded at once; the listeners are looked at anew.
    lookAtListeners();
    update();
}

void AtspiReaderWatch::look() {
    screenReaderEnabled_ = launcherFlag(kScreenReader);
    isEnabled_ = launcherFlag(kIsEnabled);
    lookAtListeners();
    update();
}

void AtspiReaderWatch::lookAtListeners() {
    listening_ = false;
    if (!isEnabled_)
        return;
    if (!busConnected_) {
        const QDBusMessage reply = QDBusConnection::sessionBus().call(
            launcherCall(QStringLiteral("GetAddress")), QDBus::Block, kReplyMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return;
        const QDBusConnection bus =
            QDBusConnection::connectToBus(reply.arguments().front().toString(), kBusConnection);
        if (!bus.isConnected()) {
            QDBusConnection::disconnectFromBus(kBusConnection);
            return;
        }
        busConnected_ = true;
        for (const char *signal : {"EventListenerRegistered", "EventListenerDeregistered"})
            QDBusConnection(kBusConnection)
                .connect(kRegistry, kRegistryPath, kRegistry, QString::fromLatin1(signal), recheck_,
                         SLOT(start()));
        // A reader that ends leaves its listeners to the registry to drop.
        QDBusConnection(kBusConnection)
            .connect(QStringLiteral("org.freedesktop.DBus"),
                     QStringLiteral("/org/freedesktop/DBus"),
                     QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"),
                     recheck_, SLOT(start()));
    }
    // The registry may still list the listeners of a client that has just ended: only those of
    // names still on the bus count.
    const QDBusConnection bus(kBusConnection);
    QList<QPair<QString, QString>> events = registeredEvents(bus);
    if (QDBusConnectionInterface *names = bus.interface())
        if (const QDBusReply<QStringList> present = names->registeredServiceNames();
            present.isValid())
            events.removeIf([&](const auto &e) { return !present.value().contains(e.first); });
    listening_ = readerListens(events);
}

void AtspiReaderWatch::update() {
    const bool now = screenReaderEnabled_ || (isEnabled_ && listening_);
    if (now == running_)
        return;
    running_ = now;
    emit changed(running_);
}

std::unique_ptr<ScreenReaderWatch> systemScreenReaderWatch() {
    return std::make_unique<AtspiReaderWatch>();
}

} // namespace vx
