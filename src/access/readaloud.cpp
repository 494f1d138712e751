// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access/readaloud.h"

#include "access/spokentext.h"
#include "platform/services.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QTextBlock>
#include <QTimer>
#include <QWidget>

namespace vx {

namespace {

constexpr char kSaidOnFocus[] = "vxSaidOnFocus";
constexpr char kValueUnit[] = "vxValueUnit";

QString sentence(QString text) {
    text = text.trimmed();
    if (!text.isEmpty() && !QStringLiteral(".?!").contains(text.back()))
        text += u'.';
    return text;
}

QString joined(const QStringList &sentences) {
    QStringList said;
    for (const QString &s : sentences)
        if (!s.trimmed().isEmpty())
            said << sentence(s);
    return said.join(u' ');
}

// The text box whose viewport the widget is, if any.
SpokenText *spokenTextOf(QWidget *w) {
    if (auto *text = qobject_cast<SpokenText *>(w))
        return text;
    if (w && w->parentWidget())
        if (auto *text = qobject_cast<SpokenText *>(w->parentWidget()))
            if (text->viewport() == w)
                return text;
    return nullptr;
}

// The control the pointer is on, for the widget it entered: a text box for its viewport, a
// group's option for the option's own label, nothing for a window's ground.
QWidget *controlAt(QWidget *w) {
    if (SpokenText *text = spokenTextOf(w))
        return text;
    for (; w && !w->isWindow(); w = w->parentWidget()) {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        if (i && (!i->text(QAccessible::Name).trimmed().isEmpty() ||
                  !i->text(QAccessible::Description).trimmed().isEmpty()))
            return w;
    }
    return nullptr;
}

// What a window says as it comes: its name, and a dialog its question too.
QString windowWords(QWidget *window) {
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(window);
    if (!i)
        return {};
    QStringList said{i->text(QAccessible::Name)};
    if (qobject_cast<QDialog *>(window))
        said << i->text(QAccessible::Description);
    return joined(said);
}

class Hook : public QObject {
public:
    Hook(QApplication *app, Speaker *speaker) : QObject(app), speaker_(speaker) {
        rest_.setSingleShot(true);
        rest_.setInterval(kRestMs);
        connect(&rest_, &QTimer::timeout, this, &Hook::rested);
        connect(app, &QApplication::focusChanged, this, &Hook::focusChanged);
        app->installEventFilter(this);
    }

    // Read aloud, `then` runs when the control's focus words are out; dropped unrun with the
    // control, or with the hook.
    void wait(QWidget *control, std::function<void(bool)> then) {
        if (!waiters_.contains(control))
            connect(control, &QObject::destroyed, this,
                    [this, control] { waiters_.remove(control); });
        waiters_.insert(control, std::move(then));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w)
            return false;
        switch (event->type()) {
        case QEvent::WindowActivate:
            if (w->isWindow()) {
                arrivingWindow_ = w;
                // A window that comes under a resting pointer does not make what it lands on
                // news: that would cut off the window's own words. The pointer must move first.
                moved_ = false;
                rest_.stop();
                // A window without a control to take the focus says its name alone.
                QTimer::singleShot(0, this, [this, w = QPointer<QWidget>(w)] {
                    if (!w)
                        return;
                    QWidget *focus = w->focusWidget();
                    if (arrivingWindow_ == w && w->isActiveWindow() &&
                        !(focus && focus->hasFocus())) {
                        arrivingWindow_ = nullptr;
                        speaker_->say(windowWords(w));
                    }
                });
            }
            break;
        case QEvent::Enter:
            // The innermost widget entered comes last.
            pointAt(w, -1);
            if (SpokenText *text = spokenTextOf(w))
                text->viewport()->setMouseTracking(true);
            break;
        case QEvent::Leave:
            if (entered_ == w)
                pointAt(w->isWindow() ? nullptr : w->parentWidget(), -1);
            break;
        case QEvent::MouseMove: {
            // Qt lets application filters see moves over widgets that do not track the mouse.
            const bool first = !moved_;
            moved_ = true;
            if (first)
                entered_ = nullptr;
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            if (SpokenText *text = spokenTextOf(w); text && text->viewport() == w) {
                pointAt(w, text->cursorForPosition(at).blockNumber());
            } else if (first) {
                // The filter sees a move first on the innermost widget under the pointer, a
                // disabled one too (its parent gets it after): that is where the pointer is.
                pointAt(w, -1);
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            // The child acts: what the pointer rests on is no news now.
            rest_.stop();
            pressedOn_ = event->type() == QEvent::MouseButtonPress ? controlAt(w) : nullptr;
            if (auto *b = qobject_cast<QAbstractButton *>(pressedOn_.data()))
                pressedChecked_ = b->isChecked();
            break;
        case QEvent::MouseButtonRelease:
            // A click that turns an option or a box on or off where the focus stays says so, as
            // a screen reader tells the focused control's new state.
            if (auto *b = qobject_cast<QAbstractButton *>(w);
                b && b == pressedOn_ && b->isCheckable()) {
                QTimer::singleShot(0, this,
                                   [this, b = QPointer<QAbstractButton>(b), was = pressedChecked_] {
                                       if (b && b->isChecked() != was && b->hasFocus())
                                           speaker_->say(toldOf(b));
                                   });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void pointAt(QWidget *w, int line) {
        QWidget *control = controlAt(w);
        if (w == entered_ && line == line_)
            return;
        entered_ = w;
        line_ = line;
        if (moved_ && (control != said_ || line != saidLine_)) {
            said_ = nullptr;
            saidLine_ = -1;
            rest_.start();
        }
    }

    void rested() {
        QWidget *control = controlAt(entered_);
        if (!control || !control->isVisible() || !control->window()->isActiveWindow())
            return;
        QString text;
        if (SpokenText *box = spokenTextOf(control)) {
            const QTextBlock block = box->document()->findBlockByNumber(line_);
            if (!block.isValid())
                return;
            text = box->spokenLine(block);
        } else {
            text = toldOf(control);
        }
        said_ = control;
        saidLine_ = line_;
        if (!text.trimmed().isEmpty())
            speaker_->say(text);
    }

    void focusChanged(QWidget *, QWidget *now) {
        if (!now)
            return;
        if (SpokenText *text = spokenTextOf(now); text && !lineWatched_.contains(text)) {
            // Lines are read as the caret reaches them, as a reader reads them.
            lineWatched_.insert(text);
            connect(text, &QTextEdit::cursorPositionChanged, this, [this, text] {
                const int line = text->textCursor().blockNumber();
                if (text->hasFocus() && line != caretLine_.value(text, -1))
                    speaker_->say(toldOf(text));
                caretLine_.insert(text, line);
            });
        }
        // Once the handler that moved the focus is done, as a screen reader asks for the
        // description after the event: a verdict given just after the move is the one heard.
        // Gone on by then, the control says nothing, and what waited for its words waits no more.
        QTimer::singleShot(0, this, [this, now = QPointer<QWidget>(now)] {
            if (!now)
                return;
            if (now->hasFocus())
                sayFocus(now);
            else if (const std::function<void(bool)> waiter = waiters_.take(now))
                waiter(false);
        });
    }

    void sayFocus(QWidget *now) {
        QString text = focusWords(now);
        if (SpokenText *box = spokenTextOf(now))
            caretLine_.insert(box, box->textCursor().blockNumber());
        if (arrivingWindow_ == now->window()) {
            arrivingWindow_ = nullptr;
            text = joined({windowWords(now->window()), text});
        }
        // Clicked where the pointer's words for it were just said: not twice.
        const bool heard = now == pressedOn_ && now == said_;
        const std::function<void(bool)> waiter = waiters_.take(now);
        const bool spoken =
            !heard && !text.trimmed().isEmpty() &&
            speaker_->say(text, waiter ? std::function<void()>([waiter] { waiter(true); })
                                       : std::function<void()>());
        if (!spoken && waiter)
            waiter(false);
    }

    Speaker *const speaker_;
    QTimer rest_;
    QPointer<QWidget> entered_, said_, arrivingWindow_;
    QPointer<QWidget> pressedOn_;
    bool pressedChecked_ = false;
    bool moved_ = true;
    int line_ = -1, saidLine_ = -1;
    QSet<QObject *> lineWatched_;
    QHash<QObject *, int> caretLine_;
    QHash<QObject *, std::function<void(bool)>> waiters_;
};

QPointer<Hook> hook;

} // namespace

void readAloudThrough(Speaker *speaker) {
    delete hook.data();
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (speaker && app)
        hook = new Hook(app, speaker);
}

void sayOnFocus(QWidget *control) {
    control->setProperty(kSaidOnFocus, true);
}

void whenFocusWordsOut(QWidget *control, std::function<void(bool)> then) {
    if (!hook) {
        then(false);
        return;
    }
    hook->wait(control, std::move(then));
}

QString toldOf(QWidget *control) {
    if (SpokenText *text = spokenTextOf(control))
        return text->spokenLine(text->textCursor().block());
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(control);
    if (!i)
        return {};
    const QString name = i->text(QAccessible::Name).trimmed();
    const QString description = i->text(QAccessible::Description).trimmed();
    QString first = name;
    const QAccessible::State state = i->state();
    switch (i->role()) {
    case QAccessible::CheckBox:
        first += state.checked ? QStringLiteral(", bekapcsolva") : QStringLiteral(", kikapcsolva");
        break;
    case QAccessible::RadioButton:
        if (state.checked)
            first += QStringLiteral(", kiválasztva");
        break;
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
        if (const QString value = i->text(QAccessible::Value); !value.isEmpty())
            first += u' ' + value;
        break;
    default:
        if (QAccessibleValueInterface *v = i->valueInterface()) {
            first += u' ' + v->currentValue().toString();
            if (const QString unit = control->property(kValueUnit).toString(); !unit.isEmpty())
                first += u' ' + unit;
        }
        break;
    }
    // Pointed at, a control that does nothing yet says so, as a screen reader does.
    if (!control->isEnabled())
        first += QStringLiteral(", letiltott");
    return joined({first, description == name ? QString() : description});
}

QString focusWords(QWidget *control) {
    if (!control->property(kSaidOnFocus).toBool())
        return toldOf(control);
    const QString description = control->accessibleDescription().trimmed();
    return description.isEmpty() ? toldOf(control) : description;
}

void sayValueIn(QWidget *control, const QString &unit) {
    control->setProperty(kValueUnit, unit);
}

} // namespace vx
