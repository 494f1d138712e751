// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/accessible.h"

#include "shell/services.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace vx {

namespace {

constexpr char kQuietValue[] = "vxQuietValue";
constexpr char kQuietDescription[] = "vxQuietDescription";
constexpr char kQuietCaret[] = "vxQuietCaret";
constexpr char kSaidOnFocus[] = "vxSaidOnFocus";

Speaker *readAloud = nullptr;
QMetaObject::Connection focusWatch;

// A line edit as screen readers see it. Qt's own tells every character as a text run of its own
// length zero, and Orca, splitting a line by its runs, then drops the last character ("400" for
// "4000"); here the whole text is one run without attributes.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }
    bool shown() const { return edit()->echoMode() == QLineEdit::Normal; }

    void *interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        QString s;
        if (t == QAccessible::Value)
            s = shown() ? edit()->text() : QString(edit()->text().size(), u'*');
        if (s.isEmpty())
            s = QAccessibleWidget::text(t);
        if (s.isEmpty() && t == QAccessible::Description)
            s = edit()->placeholderText();
        return s;
    }
    void setText(QAccessible::Text t, const QString &text) override {
        if (t == QAccessible::Value)
            change(0, characterCount(), text);
        else
            QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.readOnly = edit()->isReadOnly();
        s.passwordEdit = !shown();
        s.selectableText = true;
        return s;
    }

    // Text.
    QString text(int start, int end) const override {
        return shown() && start <= end ? edit()->text().mid(start, end - start) : QString();
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QString attributes(int offset, int *start, int *end) const override {
        return wholeTextRun(characterCount(), offset, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                             int *end) const override {
        return QAccessibleTextInterface::textBeforeOffset(at(offset), type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                            int *end) const override {
        return QAccessibleTextInterface::textAfterOffset(at(offset), type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                         int *end) const override {
        return QAccessibleTextInterface::textAtOffset(at(offset), type, start, end);
    }

    // Cursor and selection.
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int *start, int *end) const override {
        *start = *end = 0;
        if (index != 0 || !edit()->hasSelectedText())
            return;
        *start = edit()->selectionStart();
        *end = edit()->selectionEnd();
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            edit()->setSelection(start, end - start);
    }

    // Geometry: from the caret's rectangle and the advance of the text in between.
    QRect characterRect(int offset) const override {
        const QString all = edit()->text();
        if (offset < 0 || offset >= all.size())
            return {};
        const QFontMetrics fm(edit()->font());
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = caret.x() + fm.horizontalAdvance(all.left(offset)) -
                      fm.horizontalAdvance(all.left(edit()->cursorPosition()));
        const QRect r(x, caret.y(), fm.horizontalAdvance(all.at(offset)), fm.height());
        return QRect(edit()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override {
        edit()->setCursorPosition(end);
        edit()->setCursorPosition(start);
    }

    // Editing.
    void deleteText(int start, int end) override { change(start, end, {}); }
    void insertText(int offset, const QString &text) override { change(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override { change(start, end, text); }

private:
    // An edit as the keyboard makes it, so the box's validator and length hold as for typed and
    // pasted text, and a read-only box stays as it is. A refused edit leaves the caret and the
    // selection where they were, too.
    void change(int start, int end, const QString &text) {
        QLineEdit *box = edit();
        if (box->isReadOnly())
            return;
        const int length = characterCount();
        start = std::clamp(start, 0, length);
        end = std::clamp(end, start, length);
        if (start == end && text.isEmpty())
            return;
        const QString before = box->text();
        const int cursor = box->cursorPosition();
        const int selectionStart = box->selectionStart();
        const int selectionLength = box->selectionLength();
        box->setSelection(start, end - start);
        if (text.isEmpty())
            box->del();
        else
            box->insert(text);
        if (box->text() != before)
            return;
        if (selectionStart >= 0)
            box->setSelection(cursor == selectionStart ? selectionStart + selectionLength
                                                       : selectionStart,
                              cursor == selectionStart ? -selectionLength : selectionLength);
        else
            box->setCursorPosition(cursor);
    }

    // -2 stands for the caret.
    int at(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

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
        registerAccessible<QLineEdit, LineEditAccessible>();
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

void readAloudThrough(Speaker *speaker) {
    readAloud = speaker;
    QObject::disconnect(focusWatch);
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!speaker || !app)
        return;
    focusWatch =
        QObject::connect(app, &QApplication::focusChanged, app, [](QWidget *, QWidget *now) {
            if (!now || !now->property(kSaidOnFocus).toBool())
                return;
            // Once the handler that moved the focus is done, as a screen reader asks for the
            // description after the event: a verdict given just after the move is the one heard.
            QTimer::singleShot(0, now, [now] {
                const QString description = now->accessibleDescription();
                if (readAloud && now->hasFocus() && !description.isEmpty())
                    readAloud->say(description);
            });
        });
}

void sayOnFocus(QWidget *control) {
    control->setProperty(kSaidOnFocus, true);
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
    if (readAloud)
        readAloud->say(text);
}

QString wholeTextRun(int characterCount, int offset, int *start, int *end) {
    if (offset < 0 || offset > characterCount) {
        *start = *end = -1;
        return {};
    }
    *start = 0;
    *end = characterCount;
    return {};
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

void sayAloud(QWidget *widget, const QString &text) {
    QWidget *window = widget->window();
    if (!window->isVisible() || !window->isActiveWindow())
        return;
    announcerOf(window)->say(text);
}

} // namespace vx

#include "accessible.moc"
