// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access/announcer.h"

#include "access/accessible.h"
#include "access/readaloud.h"
#include "platform/services.h"

#include <QEvent>

namespace vx {

namespace {

// One message of a status line. A reader looks a message up when it gets to it, which may be
// after the next one has come: each message stands in a notification of its own, a few taking
// turns, so every one is found with its own text.
class Notice : public QWidget {
    Q_OBJECT
public:
    explicit Notice(QWidget *line) : QWidget(line) {
        registerAccessible<Notice, QAccessible::Notification>();
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        hide();
    }
};

} // namespace

Announcer::Announcer(QWidget *window) : QWidget(window) {
    registerAccessible<Announcer, QAccessible::StatusBar>();
    setObjectName(QStringLiteral("vxAnnouncer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    setAccessibleName(QStringLiteral("Állapotsor"));
    for (int i = 0; i < kNotices; ++i)
        new Notice(this);
    window->installEventFilter(this);
}

bool Announcer::eventFilter(QObject *watched, QEvent *event) {
    // Left shown, the messages would appear again with the window, and be said again.
    if (event->type() == QEvent::Hide && watched == parent())
        for (Notice *notice : findChildren<Notice *>(QString(), Qt::FindDirectChildrenOnly))
            notice->hide();
    return QWidget::eventFilter(watched, event);
}

void Announcer::say(const QString &text) {
    const QList<Notice *> notices = findChildren<Notice *>(QString(), Qt::FindDirectChildrenOnly);
    Notice *notice = notices.at(next_);
    next_ = (next_ + 1) % int(notices.size());
    // Readers speak a notification as it appears.
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
}

namespace {

// The window's announcer, made on first use.
Announcer *announcerOf(QWidget *window) {
    window = window->window();
    if (auto *line = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly))
        return line;
    auto *announcer = new Announcer(window);
    announcer->show();
    return announcer;
}

} // namespace

bool sayAloud(Speaker *speaker, QWidget *widget, const QString &text, std::function<void()> said) {
    QWidget *window = widget->window();
    if (!window->isVisible() || !window->isActiveWindow())
        return false;
    announcerOf(window)->say(text);
    return speaker && speaker->say(text, std::move(said));
}

void sayAloudAfter(Speaker *speaker, QWidget *widget, const QString &text) {
    QWidget *window = widget->window();
    if (!window->isVisible() || !window->isActiveWindow())
        return;
    announcerOf(window)->say(text);
    if (speaker)
        speaker->sayAfter(text);
}

} // namespace vx

#include "announcer.moc"
