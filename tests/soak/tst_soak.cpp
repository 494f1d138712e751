// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A seeded monkey that drives the whole program as a restless child would: keys, pasted text,
// clicks on controls and on the background, right clicks, skin shortcuts, timer ticks, windows
// opened and closed through the menus, ranges, tables, switches, source units, maxima and time
// limits changed. After every action the drill state's invariants are checked; at every end of
// the program and at the end of the run the settings file must read back what the windows hold.
//
// VENDRIX_SOAK_ACTIONS sets the number of actions, VENDRIX_SOAK_SEED the seed; a failure prints
// both, with the last actions, so that it can be replayed.
#include "core/inifile.h"
#include "drills/drillcore.h"
#include "drills/drillhelpers.h"
#include "drills/kivonform.h"
#include "drills/osszeadform.h"
#include "drills/osztasform.h"
#include "drills/szorzasform.h"
#include "measures/conversiondrill.h"
#include "measures/hosszuform.h"
#include "measures/mertekform.h"
#include "measures/terfogatform.h"
#include "measures/teruletform.h"
#include "measures/tomegform.h"
#include "ui/aboutform.h"
#include "ui/skins.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <deque>
#include <functional>
#include <random>

using namespace vx;
using namespace vx::test;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultActions = 5000; // the sanitizer run is several times slower
#else
constexpr int kDefaultActions = 20000;
#endif
// A fixed default makes every run without the variable draw the same actions, so a failure seen
// once comes back on the next plain run.
constexpr quint64 kDefaultSeed = 20261213;

// An unset variable reads as an empty text, which is no number, so the fallback stands; so it does
// for a value such as "20k". A plain 0 is a number and is kept: with 0 actions the test goes
// straight from start() to finish().
quint64 envNumber(const char *name, quint64 fallback) {
    bool ok = false;
    const quint64 v = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? v : fallback;
}

// The program's own draws come from the run's seed too, so that a run replays exactly.
struct SeededRandom : Random {
    // Seeded once by the monkey's constructor and carried on across new starts of the program, so
    // the tasks of a later start depend on all draws before it.
    std::mt19937_64 gen;
    // Left without effect on purpose: a program that seeded itself afresh would give other tasks
    // at each run, and a printed seed would no longer replay a failure.
    void reseed() override {}
    // Gives 0 to n - 1. For n below 1 the answer is 0, because a distribution from 0 to -1 is
    // undefined behaviour.
    int below(int n) override {
        return n < 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(gen);
    }
};

// One settings key and what its window holds for it.
struct HeldKey {
    // Not owned. The pointer and the closure in held are good only while the present set of
    // windows lives, which is why heldKeys() builds the list anew for each comparison.
    QWidget *window;
    QByteArray section, key;
    // A flag must stand in the file as exactly 0 or 1; another number there is a failure even
    // though it parses.
    bool flag;
    // What the window is expected to hold when the file has no such key.
    int fallback;
    // Read at the moment of the comparison, not when the list is made.
    std::function<int()> held;
    // A switch that a load turns on when its row's source choice is read as marked.
    QByteArray sourceSection = {}, sourceKey = {};
};

// The exact decimal text of a × 10^k.
QString shifted(const QString &digits, int k) {
    // A power of zero or more only adds zeros: "25" with k = 2 gives "2500". Working on the text
    // keeps the answer exact, where a double could round it.
    if (k >= 0)
        return digits + QString(k, u'0');
    // Pads so that at least one digit is left before the point. "25" with k = -3 needs 3 - 2 + 1 =
    // 2 zeros, giving "0025", and the point goes in at 4 - 3 = 1: "0.025". With k = -1 no padding
    // is needed and the result is "2.5".
    QString padded = QString(std::max<qsizetype>(0, -k - digits.size() + 1), u'0') + digits;
    padded.insert(padded.size() + k, u'.');
    return padded;
}

// Holds the program under test and everything known about the run. The calls go in one order:
// start() once, step() for each action, finish() once; each returns an empty text when all is
// well, else what went wrong, and the run is not meant to go on after a failure. Two generators
// feed it: rng_ chooses the actions, programRandom_ serves the program's own draws.
class Monkey {
public:
    explicit Monkey(quint64 seed) : rng_(seed) {
        // Both generators are of the same kind, so with the same seed they would give the same
        // sequence and the tasks would follow the monkey's choices. Changing the seed by a
        // constant parts them and still lets one number replay both.
        programRandom_.gen.seed(seed ^ 0x9E3779B97F4A7C15ull);
        // A modal box or a menu run in a nested event loop would stop the run (the monkey itself
        // runs none). Note what blocked and close it.
        watchdog_.setInterval(20);
        // Runs only when events are processed, which includes the nested loop of a blocking menu
        // or box; that is how it can get the run out of one.
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            QWidget *popup = QApplication::activePopupWidget();
            // The test calls no exec(), so the loop level is 0 while it acts. A popup seen at a
            // higher level means that somebody runs a loop for it; one opened with popup() stays
            // at level 0 and is left to closePopups().
            if (QThread::currentThread()->loopLevel() > 0 && popup) {
                blocked_ << QStringLiteral("a menu of %1").arg(origin(popup->parentWidget()));
                popup->close();
            }
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->isVisible() && qobject_cast<QDialog *>(top)) {
                    // The note stays after the box is closed, so the next check() ends the run
                    // with it.
                    stray_ << top->metaObject()->className() + QStringLiteral(" \"") +
                                  top->windowTitle() + u'"';
                    // Closing the box ends its nested loop and lets the action that opened it
                    // return to step().
                    top->close();
                }
            }
        });
        watchdog_.start();
    }

    QString start() {
        // The windows must exist and have loaded their settings before anything can be compared.
        build();
        return settingsFailure(true, true);
    }

    // One action from start to end: find the window, make it active, choose the answer to a
    // possible exit question, act, deliver what was queued, close menus, start the program anew if
    // it ended, and check the invariants. The order matters, since check() wants exactly one
    // window shown and no unfinished business.
    QString step(int index) {
        QWidget *w = current();
        if (!w)
            return QStringLiteral("no window to act on");
        // Counted under the window the action began in, even when the action leads to another one.
        ++actionsIn_[w->objectName()];
        // Waiting for activation takes time, so it is done only when the window differs from the
        // last one. closePopups() and build() set active_ to null to force it again.
        if (w != active_) {
            waitActive(w);
            active_ = w;
        }
        // Chosen before the action, because the question may be asked in the middle of it: 0 to 5
        // is No, 6 to 8 Yes and 9 Dismissed. The draw is made at every step, whether or not the
        // question comes up.
        const int answer = pick(10);
        app_.question.answer = answer < 6   ? ExitQuestion::Answer::No
                               : answer < 9 ? ExitQuestion::Answer::Yes
                                            : ExitQuestion::Answer::Dismissed;
        act(w);
        QCoreApplication::processEvents();
        // An open menu would take the keys and clicks meant for the window at the next step.
        closePopups();
        // Has to come before check(): a program that ended shows no window, which check() would
        // report as a failure. endOfProgram() builds a new set first.
        if (ended_) {
            log(QStringLiteral("-> the program ended"));
            if (QString f = endOfProgram(); !f.isEmpty())
                return f;
        }
        const QString failure = check();
        // True at the steps 999, 1999 and so on.
        if (index % 1000 == 999) {
            // A long run must not grow the fakes' records without end; the check has read
            // every message by now.
            app_.sounds.played.clear();
            app_.errors.messages.clear();
            // Must go back to 0 together with the list. Left at 50, say, it would make check()
            // pass over the next 50 messages unread.
            errorsSeen_ = 0;
        }
        return failure;
    }

    // Closes every window through its close path and ends the program, then compares the file
    // with the windows.
    QString finish() {
        // Closing a drill leads back to the window it was opened from, so a few rounds reach the
        // main window. The limit of 10 keeps a window that refuses to close from holding the run
        // forever.
        for (int guard = 0; guard < 10 && current() && current() != form1(); ++guard) {
            log(QStringLiteral("close ") + current()->objectName());
            current()->close();
        }
        if (current() != form1())
            return QStringLiteral("the close path did not lead back to the main window");
        // Needed here because the answer drawn in the last step may still be No or Dismissed, and
        // the main window would then stay.
        app_.question.answer = ExitQuestion::Answer::Yes;
        log(QStringLiteral("close Form1 (yes)"));
        form1()->close();
        // Looked at straight after close(), without processing events: the main window is expected
        // to tell its end within the call.
        if (!ended_)
            return QStringLiteral("the program did not end");
        // The windows are closed but not destroyed, so what they hold can still be read and set
        // against the file.
        return settingsFailure(false, true);
    }

    QStringList recent() const { return {recent_.begin(), recent_.end()}; }
    QByteArray settingsText() const { return app_.iniText(); }
    // Menus that ran in a nested event loop, by the control they belong to, each once.
    QStringList blockingMenus() const {
        // The watchdog adds a line each time it meets such a menu. Duplicates are dropped and the
        // rest sorted, so the report does not depend on the order of the actions.
        QStringList unique = blocked_;
        unique.removeDuplicates();
        unique.sort();
        return unique;
    }
    int restarts() const { return restarts_; }
    // How many actions went to each window.
    QString spread() const {
        QStringList parts;
        for (auto it = actionsIn_.begin(); it != actionsIn_.end(); ++it)
            parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        return parts.join(u", ");
    }

private:
    // -- the program ------------------------------------------------------------------------

    void build() {
        Services services = app_.services();
        // Put in before createWindows(), so that every window made here is given the seeded
        // generator and not the one the services came with.
        services.random = &programRandom_;
        app_.windows = createWindows(services);
        ended_ = false;
        // The set holds addresses of the former windows. A new window may get the same address and
        // would then count as opened although it never was.
        activated_.clear();
        active_ = nullptr;
        // Made for each new main window; the connection to the former one went when that window
        // was destroyed.
        QObject::connect(form1(), &TForm1::ended, [this] { ended_ = true; });
        form1()->show();
        waitActive(form1());
    }

    QString endOfProgram() {
        // Ending the program has to hide all its windows, not only the main one.
        for (QWidget *w : app_.windows->all())
            if (w->isVisible())
                return QStringLiteral("%1 still shown after the program ended")
                    .arg(w->objectName());
        // Compared before the windows are reset, since they are one side of the comparison.
        if (QString f = settingsFailure(false, true); !f.isEmpty())
            return QStringLiteral("at the end of the program: ") + f;
        // A new start reads the same file.
        app_.windows.reset();
        // A second comparison follows the new start. The first shows that the file was written as
        // the windows stood, this one that it is loaded back the same.
        build();
        ++restarts_;
        if (QString f = settingsFailure(true, true); !f.isEmpty())
            return QStringLiteral("after a new start: ") + f;
        return {};
    }

    TForm1 *form1() const { return app_.windows->Form1; }

    QList<ArithmeticDrill *> arithmetic() const {
        const AppWindows &w = *app_.windows;
        return {w.OsszeadForm, w.KivonForm, w.SzorzasForm, w.OsztasForm};
    }
    QList<ConversionDrill *> conversion() const {
        const AppWindows &w = *app_.windows;
        return {w.TeruletForm, w.HosszuForm, w.TerfogatForm, w.TomegForm};
    }

    // The program shows one window at a time. None shown and more than one shown both give null,
    // which step() reports as a failure.
    QWidget *current() const {
        QWidget *shown = nullptr;
        for (QWidget *w : app_.windows->all()) {
            if (!w->isVisible())
                continue;
            if (shown)
                return nullptr;
            shown = w;
        }
        return shown;
    }

    // A control by its window and the chain of names and classes down to it.
    static QString origin(const QWidget *w) {
        // Walks up from the control and puts each parent in front, so the text reads from the
        // window down, parts joined with a slash. A null widget gives an empty text.
        QStringList chain;
        for (; w; w = w->parentWidget())
            chain.prepend(w->objectName().isEmpty()
                              ? QString::fromLatin1(w->metaObject()->className())
                              : w->objectName());
        return chain.join(u'/');
    }

    // -- randomness and the action log -----------------------------------------------------

    int pick(int n) { return n < 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    // The draw is 0 to 99, so 0 never comes true and 100 always does.
    bool chance(int percent) { return pick(100) < percent; }
    // Null for an empty list; clickControl() takes that as nothing to click.
    template <class T> T *any(const QList<T *> &list) {
        return list.isEmpty() ? nullptr : list[pick(int(list.size()))];
    }

    void log(const QString &what) {
        recent_.push_back(what);
        // The newest 40 lines are kept, enough to show how a failure came about without a long run
        // filling the memory.
        if (recent_.size() > 40)
            recent_.pop_front();
    }

    // -- the child's hands ------------------------------------------------------------------

    QList<QWidget *> controls(QWidget *w) const {
        QList<QWidget *> out;
        // The child list also holds menus and other widgets that are windows of their own;
        // comparing window() leaves them out, since a position in w means nothing to them.
        for (QWidget *c : w->findChildren<QWidget *>())
            if (c->window() == w && c->isVisibleTo(w))
                out << c;
        return out;
    }

    void clickAt(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers mods = {}) {
        // The click goes to the native window, and Qt finds the widget under the point as it does
        // for a real mouse. A control covered by another or disabled is therefore treated as it
        // would be for a child. w must be a shown top-level window, for it needs a window handle.
        QTest::mouseClick(w->windowHandle(), button, mods, pos);
    }

    // A click on a control, somewhere inside it.
    void clickControl(QWidget *w, QWidget *c, Qt::MouseButton button = Qt::LeftButton) {
        if (!c)
            return;
        // Only the part inside the window: a control may reach beyond a shortened window.
        const QRect r = QRect(c->mapTo(w, QPoint(0, 0)), c->size()).intersected(w->rect());
        // A control wholly outside the window cannot be clicked by hand, so the action is let go.
        if (r.isEmpty())
            return;
        // Within the rectangle: for a width of 10 the draw adds 0 to 9 to the left edge.
        const QPoint at(r.left() + pick(std::max(1, r.width())),
                        r.top() + pick(std::max(1, r.height())));
        log(QStringLiteral("%1 click on %2 %3 at %4,%5")
                .arg(button == Qt::LeftButton ? "left" : "right", c->metaObject()->className(),
                     c->objectName())
                .arg(at.x())
                .arg(at.y()));
        clickAt(w, at, button);
    }

    void clickNamed(QWidget *w, const char *name) {
        QWidget *c = w->findChild<QWidget *>(QString::fromLatin1(name));
        // A button that is missing or hidden makes this step an idle one, with nothing in the log.
        // A disabled one is still clicked, and must bear it.
        if (!c || !c->isVisibleTo(w))
            return;
        log(QStringLiteral("click %1").arg(QString::fromLatin1(name)));
        clickAt(w, c->mapTo(w, c->rect().center()));
    }

    void backgroundClick(QWidget *w) {
        // Draws points until one has no child under it. A window with hardly any free ground may
        // give none in 30 tries, and then nothing is clicked.
        for (int tries = 0; tries < 30; ++tries) {
            const QPoint at(pick(w->width()), pick(w->height()));
            if (w->childAt(at))
                continue;
            log(QStringLiteral("background click at %1,%2").arg(at.x()).arg(at.y()));
            clickAt(w, at);
            return;
        }
    }

    void rightClick(QWidget *w) {
        const QPoint at(pick(w->width()), pick(w->height()));
        log(QStringLiteral("right click at %1,%2").arg(at.x()).arg(at.y()));
        clickAt(w, at, Qt::RightButton);
    }

    // Whatever menu a right click opened: an item taken by the keyboard, or closed with Esc.
    void closePopups() {
        // Choosing an item can open a further menu, so it looks again, at most five times.
        for (int guard = 0; guard < 5; ++guard) {
            QWidget *popup = QApplication::activePopupWidget();
            if (!popup)
                return;
            auto *menu = qobject_cast<QMenu *>(popup);
            if (menu && !menu->actions().isEmpty() && chance(50)) {
                // Counts presses of Down, not the item reached: 0 is one press, 2 is three.
                const int item = pick(int(menu->actions().size()));
                log(QStringLiteral("menu %1: item %2").arg(menu->objectName()).arg(item));
                for (int i = 0; i <= item; ++i)
                    QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                log(QStringLiteral("menu closed with Esc"));
                QTest::keyClick(popup, Qt::Key_Escape);
            }
            // Some keys leave the menu open, for instance when the item cannot be chosen. Closing
            // it here makes sure that the next round does not find the same one.
            if (popup->isVisible())
                popup->close();
            QCoreApplication::processEvents();
            active_ = nullptr; // the window under the menu is made active again
        }
    }

    void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        // Sent to the window and not to a control, so it lands wherever the focus is, as a typed
        // key does.
        QTest::keyClick(w->windowHandle(), k, mods);
    }

    void type(QWidget *w, const QString &text) {
        for (QChar c : text)
            QTest::keyClick(w->windowHandle(), c.toLatin1());
    }

    void randomKey(QWidget *w) {
        // Return stands here twice to come up twice as often as another key.
        static const Qt::Key keys[] = {
            Qt::Key_0,       Qt::Key_1,        Qt::Key_2,      Qt::Key_3,         Qt::Key_4,
            Qt::Key_5,       Qt::Key_6,        Qt::Key_7,      Qt::Key_8,         Qt::Key_9,
            Qt::Key_Return,  Qt::Key_Enter,    Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete,
            Qt::Key_Left,    Qt::Key_Right,    Qt::Key_Home,   Qt::Key_End,       Qt::Key_Tab,
            Qt::Key_Backtab, Qt::Key_Escape,   Qt::Key_Space,  Qt::Key_Up,        Qt::Key_Down,
            Qt::Key_PageUp,  Qt::Key_PageDown, Qt::Key_A,      Qt::Key_X,         Qt::Key_Minus,
            Qt::Key_Plus,    Qt::Key_Period,   Qt::Key_Comma,  Qt::Key_F1,        Qt::Key_Insert,
            Qt::Key_Z,       Qt::Key_C,        Qt::Key_F4,
        };
        const Qt::Key k = keys[pick(int(std::size(keys)))];
        // 0, 1 and 2 out of 20 add Shift, Control or Alt, so 85 keys in 100 come plain.
        const int m = pick(20);
        Qt::KeyboardModifiers mods;
        if (m == 0)
            mods = Qt::ShiftModifier;
        else if (m == 1)
            mods = Qt::ControlModifier;
        else if (m == 2)
            mods = Qt::AltModifier;
        log(QStringLiteral("key %1").arg(QKeySequence(k | mods).toString()));
        key(w, k, mods);
    }

    void skinShortcut(QWidget *w) {
        static const Qt::Key letters[] = {Qt::Key_A, Qt::Key_S, Qt::Key_B,
                                          Qt::Key_V, Qt::Key_W, Qt::Key_E};
        // The 6 is the length of the list; a letter added there is drawn only once this number
        // grows too.
        const Qt::Key k = letters[pick(6)];
        log(QStringLiteral("skin shortcut %1").arg(QKeySequence(Qt::CTRL | k).toString()));
        key(w, k, Qt::ControlModifier);
    }

    void paste(QWidget *w, const QString &right) {
        // Texts that number parsing and input filters can stumble over: signs, spaces, a line
        // break, hexadecimal, leading zeros, too many digits, two points, digits of another script
        // and nothing at all. Some are not ASCII, hence fromUtf8() below.
        static const char *samples[] = {
            "12",   "0",  "-5",    " 7", "3.5",   "1,5", "12abc", "0x1A", "ő", "", "9999999999999",
            "4\n2", "+3", "00042", ".",  "1.2.3", "١٢"};
        QString text;
        // One paste in four is the right answer, one in four a number below 100000, and half are
        // samples.
        const int kind = pick(4);
        if (kind == 0)
            text = right;
        else if (kind == 1)
            text = QString::number(pick(100000));
        else
            text = QString::fromUtf8(samples[pick(int(std::size(samples)))]);
        QApplication::clipboard()->setText(text);
        log(QStringLiteral("paste \"%1\"").arg(text));
        // Shift+Insert pastes into whatever has the focus, which need not be an answer box.
        key(w, Qt::Key_Insert, Qt::ShiftModifier);
        if (chance(60)) {
            log(QStringLiteral("key Enter"));
            key(w, Qt::Key_Return);
        }
    }

    // A second passes for every drill timer that runs; sometimes a long pause.
    void ticks() {
        // Nine times in ten a single second; otherwise 1 to 130 of them, more than the longest
        // limit of 120 that moveTimeLimit() drags to.
        const int seconds = chance(90) ? 1 : 1 + pick(130);
        log(QStringLiteral("%1 s pass").arg(seconds));
        // Second by second over all drills, not drill by drill. Whether a timer runs is asked
        // again each second, because the tick before may have stopped it. The slots are called
        // directly, so no real time goes by.
        for (int s = 0; s < seconds; ++s) {
            for (ArithmeticDrill *d : arithmetic())
                if (d->findChild<QTimer *>(QStringLiteral("ElteltIdo"))->isActive())
                    d->ElteltIdoTimer();
            for (ConversionDrill *d : conversion())
                if (d->findChild<QTimer *>(QStringLiteral("ElteltIdo"))->isActive())
                    d->ElteltIdoTimer();
        }
    }

    void moveTimeLimit(QWidget *w) {
        auto *bar = w->findChild<QScrollBar *>(QStringLiteral("IdoScroll"));
        const int kind = pick(3);
        if (kind == 0) {
            const int to = 1 + pick(120);
            log(QStringLiteral("time limit dragged to %1").arg(to));
            // Pressing, moving and releasing the slider gives the signals of a drag with the
            // mouse; setValue() alone would leave out the press and the release.
            bar->setSliderDown(true);
            bar->setSliderPosition(to);
            bar->setSliderDown(false);
        } else if (kind == 1) {
            static const Qt::Key keys[] = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                           Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
            const Qt::Key k = keys[pick(6)];
            log(QStringLiteral("time limit key %1").arg(QKeySequence(k).toString()));
            // Sent to the bar itself, so it works whichever control has the focus.
            QTest::keyClick(bar, k);
        } else {
            clickControl(w, bar);
        }
    }

    // -- what each window offers --------------------------------------------------------------

    void act(QWidget *w) {
        // Out of 1000: 8 skin shortcuts, 32 right clicks, 40 background clicks, 90 clicks on some
        // control, 90 keys, 20 pastes and 60 passings of time. The remaining 660 go to what the
        // window itself offers. Each bound is a running total, so a new branch shifts those after
        // it.
        const int r = pick(1000);
        if (r < 8)
            skinShortcut(w);
        else if (r < 40)
            rightClick(w);
        else if (r < 80)
            backgroundClick(w);
        else if (r < 170)
            clickControl(w, any(controls(w)));
        else if (r < 260)
            randomKey(w);
        else if (r < 280)
            paste(w, rightAnswer(w));
        else if (r < 340)
            ticks();
        else if (w == form1())
            mainWindow();
        else if (w == app_.windows->MertekForm)
            measureMenu(w);
        else if (auto *d = qobject_cast<ArithmeticDrill *>(w))
            arithmeticDrill(d);
        else if (auto *c = qobject_cast<ConversionDrill *>(w))
            conversionDrill(c);
        else
            aboutWindow(w);
    }

    void mainWindow() {
        // MertekBtn is listed twice, 2 chances in 7, since the four conversion drills are reached
        // only through it.
        static const char *buttons[] = {"OsszeBtn",  "KivonBtn",  "SzorozBtn", "OsztBtn",
                                        "MertekBtn", "MertekBtn", "AboutBtn"};
        const int r = pick(100);
        if (r < 90) {
            clickNamed(form1(), buttons[pick(int(std::size(buttons)))]);
        } else if (r < 97) {
            // The exit button and the title bar lead to the same question; whether the program
            // ends is decided by the answer step() set before.
            clickNamed(form1(), "KilepBtn");
        } else {
            log(QStringLiteral("close Form1 from its title bar"));
            form1()->close();
        }
    }

    void measureMenu(QWidget *w) {
        static const char *buttons[] = {"TeruletBtn", "Hosszusag", "TerfogatBtn",   "TomegBtn",
                                        "IdoBtn",     "SzogBtn",   "HomersekletBtn"};
        const int r = pick(100);
        if (r < 85) {
            clickNamed(w, buttons[pick(int(std::size(buttons)))]);
        } else if (r < 95) {
            clickNamed(w, "VegeBtn");
        } else {
            log(QStringLiteral("close MertekForm from its title bar"));
            w->close();
        }
    }

    void aboutWindow(QWidget *w) {
        if (chance(60)) {
            clickNamed(w, "Vege");
        } else {
            log(QStringLiteral("close AboutForm from its title bar"));
            w->close();
        }
    }

    QString rightAnswer(QWidget *w) {
        if (auto *d = qobject_cast<ArithmeticDrill *>(w))
            return QString::number(expected(d));
        // Outside the arithmetic drills there is no single answer to paste, so a number below 100
        // takes its place.
        return QString::number(pick(100));
    }

    void arithmeticDrill(ArithmeticDrill *d) {
        auto *annyi = d->findChild<QLineEdit *>(QStringLiteral("Annyi"));
        const int r = pick(100);
        if (r < 35) {
            // Nothing clears the box before typing. Text left there by earlier keys or pastes
            // stays, so the number that goes in can differ from the one in the log.
            const QString right = rightAnswer(d);
            log(QStringLiteral("answer %1 (right) and Enter").arg(right));
            annyi->setFocus();
            type(d, right);
            key(d, Qt::Key_Return);
        } else if (r < 55) {
            // Half of these stay below 20, near the small results, where a guess is sometimes
            // right; the others go up to 99999.
            const QString typed = QString::number(pick(chance(50) ? 20 : 100000));
            log(QStringLiteral("answer %1 and Enter").arg(typed));
            annyi->setFocus();
            type(d, typed);
            key(d, Qt::Key_Return);
        } else if (r < 67) {
            clickControl(d, any(d->findChild<QGroupBox *>(QStringLiteral("RGSzorzo"))
                                    ->findChildren<QRadioButton *>()));
        } else if (r < 77) {
            moveTimeLimit(d);
        } else if (r < 82) {
            // The counting pictures' menu, on a shown picture or the big sign.
            QList<QWidget *> pictures;
            // The pictures are known by their custom context menu, not by name, so it does not
            // matter how many are shown. With none shown the list is empty and nothing is clicked.
            for (QWidget *c : controls(d))
                if (c->contextMenuPolicy() == Qt::CustomContextMenu)
                    pictures << c;
            clickControl(d, any(pictures), Qt::RightButton);
        } else if (r < 85) {
            clickNamed(d, "sButton1");
        } else if (r < 86) {
            log(QStringLiteral("close %1 from its title bar").arg(d->objectName()));
            d->close();
        } else {
            randomKey(d);
        }
    }

    void conversionDrill(ConversionDrill *d) {
        const Quantity &q = d->quantity();
        const int rows = int(q.rows.size());
        // Drawn before the kind of action is known; the branches that need no row leave it unused.
        const UnitRow &row = q.rows[size_t(pick(rows))];
        const int r = pick(100);
        if (r < 8) {
            clickNamed(d, row.source);
        } else if (r < 13) {
            clickNamed(d, row.toggle);
        } else if (r < 21) {
            auto *spin = d->findChild<QSpinBox *>(QString::fromLatin1(row.spin));
            // Three ways to the same box: its value set directly, a number typed, or a click that
            // may hit an arrow.
            const int kind = pick(3);
            if (kind == 0) {
                const int to = spin->minimum() + pick(spin->maximum() - spin->minimum() + 1);
                log(QStringLiteral("%1 set to %2").arg(spin->objectName()).arg(to));
                spin->setValue(to);
            } else if (kind == 1) {
                // Starts at 0, which may lie below the box's minimum, so numbers out of range are
                // typed too.
                const QString typed = QString::number(pick(spin->maximum() + 1));
                log(QStringLiteral("%1 typed %2").arg(spin->objectName(), typed));
                spin->setFocus();
                key(d, Qt::Key_End);
                // Twelve presses empty the box whatever it held: an int has at most 10 digits and
                // a sign.
                for (int i = 0; i < 12; ++i)
                    key(d, Qt::Key_Backspace);
                type(d, typed);
                // Without Return the number stays typed but not confirmed, a state that the
                // settings must cope with as well.
                if (chance(50))
                    key(d, Qt::Key_Return);
            } else {
                clickControl(d, spin);
            }
        } else if (r < 36) {
            clickNamed(d, "Kovetkezo");
        } else if (r < 50) {
            // With no source chosen or no whole number drawn, fillRight() does nothing and the
            // button is clicked over the fields as they are.
            fillRight(d);
            clickNamed(d, "EllenBtn");
        } else if (r < 60) {
            auto *field = d->findChild<QLineEdit *>(QString::fromLatin1(row.field));
            if (field->isVisible()) {
                // Whole, broken and unfinished numbers, a comma for the point, a large one and one
                // with a letter.
                static const char *samples[] = {"1", "0.5", "12.", ".", "3,25", "100000", "7x"};
                const QString typed = QString::fromLatin1(samples[pick(int(std::size(samples)))]);
                log(QStringLiteral("%1 typed %2").arg(field->objectName(), typed));
                field->setFocus();
                type(d, typed);
            }
        } else if (r < 70) {
            clickNamed(d, "EllenBtn");
        } else if (r < 75) {
            moveTimeLimit(d);
        } else if (r < 78) {
            clickNamed(d, "sButton1");
        } else if (r < 79) {
            log(QStringLiteral("close %1 from its title bar").arg(d->objectName()));
            d->close();
        } else {
            randomKey(d);
        }
    }

    // Every shown field gets its exact answer, now and then one of them a wrong one.
    void fillRight(ConversionDrill *d) {
        // The row whose field shows the drawn number. It is below 0 while no source unit is
        // chosen, and then there is nothing to convert.
        const int source = d->sourceRow();
        if (source < 0)
            return;
        const Quantity &q = d->quantity();
        const QString drawn =
            d->findChild<QLineEdit *>(QString::fromLatin1(q.rows[size_t(source)].field))->text();
        bool ok = false;
        // Only asks whether a whole number stands there; the answers are made from the text
        // itself.
        drawn.toLongLong(&ok);
        if (!ok)
            return;
        // One time in five a row is picked to be wrong. If it is the source row or a hidden one,
        // the loop passes it by and all answers are right after all.
        const int spoilt = chance(20) ? pick(int(q.rows.size())) : -1;
        log(QStringLiteral("fill the right answers for %1%2")
                .arg(drawn, spoilt >= 0 ? QStringLiteral(" but row %1").arg(spoilt) : QString()));
        for (int i = 0; i < int(q.rows.size()); ++i) {
            if (i == source)
                continue;
            auto *field = d->findChild<QLineEdit *>(QString::fromLatin1(q.rows[size_t(i)].field));
            if (!field->isVisible())
                continue;
            field->setFocus();
            field->selectAll();
            // The difference of the powers moves the point: "6" from a row of power 3 to one of
            // power 0 becomes "6000", and from 0 to 3 it becomes "0.006". The spoilt row gets 1,
            // which is wrong unless 1 happens to be its answer.
            const QString text =
                i == spoilt
                    ? QStringLiteral("1")
                    : shifted(drawn, q.rows[size_t(source)].power - q.rows[size_t(i)].power);
            // Removes the text selected above, so that the answer is not added to an older one.
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, text);
        }
    }

    // -- the invariants ---------------------------------------------------------------------

    QString check() {
        // Comes first, since a modal box explains other failures that may follow from it.
        if (!stray_.isEmpty())
            return QStringLiteral("a modal box was shown: ") + stray_.join(u", ");
        int shown = 0;
        QStringList names;
        for (QWidget *w : app_.windows->all()) {
            if (w->isVisible()) {
                ++shown;
                names << w->objectName();
            }
        }
        if (shown != 1)
            return QStringLiteral("%1 windows shown (%2)").arg(shown).arg(names.join(u", "));
        const QList<QWidget *> ours = app_.windows->all();
        // Looks beyond the program's own list for a window or dialog left open. Popups and tool
        // tips have other window types and do not count.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = top->windowType();
            if (top->isVisible() && !ours.contains(top) &&
                (type == Qt::Window || type == Qt::Dialog))
                return QStringLiteral("a stray window: %1 \"%2\"")
                    .arg(top->metaObject()->className(), top->windowTitle());
        }

        // The one error a child can cause by typing or pasting. The quoted text may hold a line
        // break, as the pasted "4\n2" does, so the dot has to match that too.
        static const QRegularExpression notANumber(QStringLiteral("^'.*' nem érvényes egész szám$"),
                                                   QRegularExpression::DotMatchesEverythingOption);
        // Goes on from where the last check stopped, so each message is read once.
        for (; errorsSeen_ < app_.errors.messages.size(); ++errorsSeen_)
            if (!notANumber.match(app_.errors.messages[errorsSeen_]).hasMatch())
                return QStringLiteral("unexpected error box: ") + app_.errors.messages[errorsSeen_];

        for (ArithmeticDrill *d : arithmetic()) {
            // A drill counts from the first time it is seen open. After that it is checked while
            // hidden too, because nothing done in another window may upset its counts.
            if (d->isVisible())
                activated_.insert(d);
            if (!activated_.contains(d))
                continue;
            const DrillState &s = d->drillState();
            const int answered = s.JoDb() + s.RosszDb();
            // An arithmetic drill always has one task open, which OsszDb already includes: 3 right
            // and 1 wrong make 5.
            if (s.OsszDb() != answered + 1)
                return QStringLiteral("%1: OsszDb %2 with %3 right and %4 wrong")
                    .arg(d->objectName())
                    .arg(s.OsszDb())
                    .arg(s.JoDb())
                    .arg(s.RosszDb());
            if (QString f = countsFailure(d, s); !f.isEmpty())
                return f;
            if (d->isVisible() && d->drillState().Eredmeny() != expected(d))
                return QStringLiteral("%1: the result %2 does not belong to %3 %4 %5")
                    .arg(d->objectName())
                    .arg(d->drillState().Eredmeny())
                    .arg(label(d, "Hanyszor"), label(d, "Szorzasjel"), label(d, "Mennyi"));
        }
        for (ConversionDrill *d : conversion()) {
            if (d->isVisible())
                activated_.insert(d);
            if (!activated_.contains(d))
                continue;
            const DrillState &s = d->drillState();
            // The check button is enabled exactly while a task waits for its answer.
            const bool answering =
                d->findChild<QPushButton *>(QStringLiteral("EllenBtn"))->isEnabled();
            // Unlike the arithmetic drills, a conversion drill can stand between two tasks: with 3
            // right and 1 wrong, OsszDb is 5 while the next one is open and 4 before it is drawn.
            if (s.OsszDb() != s.JoDb() + s.RosszDb() + (answering ? 1 : 0))
                return QStringLiteral("%1: OsszDb %2 with %3 right, %4 wrong, a task %5")
                    .arg(d->objectName())
                    .arg(s.OsszDb())
                    .arg(s.JoDb())
                    .arg(s.RosszDb())
                    .arg(answering ? "open" : "closed");
            const bool next = d->findChild<QPushButton *>(QStringLiteral("Kovetkezo"))->isEnabled();
            // The next task may be asked for only when the last one is closed and a source unit is
            // chosen.
            if (next != (!answering && d->sourceRow() >= 0))
                return QStringLiteral("%1: next task %2 with a task %3 and source row %4")
                    .arg(d->objectName(), next ? "enabled" : "disabled",
                         answering ? "open" : "closed")
                    .arg(d->sourceRow());
            if (QString f = countsFailure(d, s); !f.isEmpty())
                return f;
        }
        return {};
    }

    // The late count, the score gauge and, on the shown window, the count labels.
    QString countsFailure(QWidget *d, const DrillState &s) const {
        const int answered = s.JoDb() + s.RosszDb();
        // Each answer is late at most once, so there can be no more late ones than answers.
        if (s.KesoDb() < 0 || s.KesoDb() > answered)
            return QStringLiteral("%1: KesoDb %2 with %3 answers")
                .arg(d->objectName())
                .arg(s.KesoDb())
                .arg(answered);
        // Whole percents, rounded down: 2 right of 3 is 66. With no answer yet the score is 0, and
        // the division is not reached.
        const int share = answered > 0 ? s.JoDb() * 100 / answered : 0;
        const int gauge = d->findChild<QProgressBar *>(QStringLiteral("Csik"))->value();
        if (gauge != share)
            return QStringLiteral("%1: the score shows %2 for %3 right of %4")
                .arg(d->objectName())
                .arg(gauge)
                .arg(s.JoDb())
                .arg(answered);
        if (!d->isVisible())
            return {};
        const QStringList shownCounts = counts(d);
        // In the order in which counts() is expected to read the labels: answered, right, wrong,
        // late.
        const QStringList held = {QString::number(answered), QString::number(s.JoDb()),
                                  QString::number(s.RosszDb()), QString::number(s.KesoDb())};
        if (shownCounts != held)
            return QStringLiteral("%1: the counts show %2 for %3")
                .arg(d->objectName(), shownCounts.join(u'/'), held.join(u'/'));
        return {};
    }

    // -- the settings file ----------------------------------------------------------------

    QList<HeldKey> heldKeys() const {
        QList<HeldKey> keys;
        struct Sections {
            ArithmeticDrill *window;
            const char *time, *choice;
        };
        const AppWindows &w = *app_.windows;
        const Sections arithmeticSections[] = {
            {w.OsszeadForm, "OsszeTimer", "OsszeRadioButtonok"},
            {w.KivonForm, "KivonTimer", "KivonRadioButtonok"},
            {w.SzorzasForm, "SzorozTimer", "SzorozRadioButtonok"},
            {w.OsztasForm, "OsztTimer", "OsztRadioButtonok"},
        };
        // The scroll bar is looked up once and its pointer kept in the closure; the value is
        // fetched at each call.
        auto bar = [](QWidget *window) {
            auto *b = window->findChild<QScrollBar *>(QStringLiteral("IdoScroll"));
            return [b] { return b->value(); };
        };
        // 1 and 0, the form in which the file keeps a flag.
        auto marked = [](QAbstractButton *b) { return [b] { return b->isChecked() ? 1 : 0; }; };
        for (const Sections &a : arithmeticSections) {
            keys << HeldKey{a.window, a.time, "IdoScroll", false, 30, bar(a.window)};
            // The order matters: the first choice of the group is the one taken as marked when the
            // file says nothing, the others as unmarked.
            const auto choices = a.window->findChild<QGroupBox *>(QStringLiteral("RGSzorzo"))
                                     ->findChildren<QRadioButton *>();
            for (qsizetype i = 0; i < choices.size(); ++i)
                keys << HeldKey{a.window, a.choice, choices[i]->objectName().toLatin1(),
                                true,     i == 0,   marked(choices[i])};
        }
        for (ConversionDrill *d : conversion()) {
            const Quantity &q = d->quantity();
            keys << HeldKey{d, q.timeSection, "IdoScroll", false, 30, bar(d)};
            for (const UnitRow &row : q.rows) {
                auto *spin = d->findChild<QSpinBox *>(QString::fromLatin1(row.spin));
                // The number the box shows, as a save writes it.
                keys << HeldKey{d, q.spinSection, row.spin, false, row.spinStart, [spin] {
                                    // Reads the text and not value(), as the two can differ while
                                    // a typed number is not yet confirmed. An emptied box has no
                                    // number and counts as its minimum.
                                    bool ok = false;
                                    const int n = spin->cleanText().toInt(&ok);
                                    return ok ? n : spin->minimum();
                                }};
                auto *toggle = d->findChild<QCheckBox *>(QString::fromLatin1(row.toggle));
                HeldKey toggleKey{d, q.toggleSection, row.toggle, true, 1, marked(toggle)};
                // Ties the switch to its row's source choice, so settingsFailure() can allow for
                // the one turning on the other.
                toggleKey.sourceSection = q.sourceSection;
                toggleKey.sourceKey = row.source;
                keys << toggleKey;
                keys << HeldKey{
                    d,
                    q.sourceSection,
                    row.source,
                    true,
                    0,
                    marked(d->findChild<QRadioButton *>(QString::fromLatin1(row.source)))};
            }
        }
        return keys;
    }

    // Every key of the file against what its window holds (a key not written: the default).
    // An arithmetic window loads its settings when it opens, so it counts once it has been open.
    // Just after a start, the windows hold what they loaded, with the effects of loading.
    QString settingsFailure(bool justLoaded, bool skin) const {
        // Right after a start no arithmetic window has been opened, so none has loaded its
        // settings yet.
        const bool arithmeticToo = !justLoaded;
        const IniText ini(app_.iniText());
        for (const HeldKey &k : heldKeys()) {
            if (qobject_cast<ArithmeticDrill *>(k.window) &&
                (!arithmeticToo || !activated_.contains(k.window)))
                continue;
            const int held = k.held();
            // Empty when the key is not in the file, which is different from a key with an
            // unreadable value: the first means the default, the second is a failure.
            const auto raw = ini.value(k.section, k.key);
            int stored = k.fallback;
            if (raw) {
                const auto parsed = IniText::parseInt(*raw);
                if (!parsed || (k.flag && *raw != "0" && *raw != "1"))
                    return QStringLiteral("[%1] %2=%3 is not what the program writes")
                        .arg(k.section, k.key, *raw);
                stored = *parsed;
            }
            // Loading a marked source choice turns its row's switch on, as a click does; a
            // window not opened since its load has not written that back yet.
            if ((justLoaded || !activated_.contains(k.window)) && !k.sourceKey.isEmpty() &&
                ini.readBool(k.sourceSection, k.sourceKey, false))
                stored = 1;
            // One comparison serves both directions: after a change it tests the saving, after a
            // start the loading.
            if (stored != held)
                return QStringLiteral("[%1] %2 reads %3 but %4 holds %5")
                    .arg(k.section, k.key)
                    .arg(stored)
                    .arg(k.window->objectName())
                    .arg(held);
        }
        if (skin) {
            // The name given last is what counts when the file names no skin.
            const QString stored =
                QString::fromUtf8(ini.readString("Skin", "SkinName", "Aluminium (internal)"));
            if (stored != form1()->SkinMen()->skinName())
                return QStringLiteral("[Skin] SkinName reads %1 but the program shows %2")
                    .arg(stored, form1()->SkinMen()->skinName());
        }
        return {};
    }

    // Outlives each set of windows: build() replaces only app_.windows, while the settings, the
    // fakes and their records stay. That is what lets a new start find the old settings.
    TestApp app_{{}, false};
    SeededRandom programRandom_;
    // Every choice of the monkey goes through pick(). One draw added or taken away anywhere shifts
    // all later ones, so an old seed then replays a different run.
    std::mt19937_64 rng_;
    QTimer watchdog_;
    // stray_ stops the run at the next check; blocked_ is only gathered and judged by the test
    // after the last action.
    QStringList stray_, blocked_;
    std::deque<QString> recent_;
    // The drills seen open since the last build().
    QSet<QWidget *> activated_;
    QWidget *active_ = nullptr;
    // The index of the first error message that check() has not read.
    qsizetype errorsSeen_ = 0;
    bool ended_ = false;
    int restarts_ = 0;
    QMap<QString, int> actionsIn_;
};

} // namespace

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void monkey();
};

void TestSoak::initTestCase() {
    // The headless platform's notes on every raise and grab would bury the run's own output.
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            // Both the type and the opening words must fit, so other warnings still show.
            if (type == QtWarningMsg && message.startsWith(u"This plugin does not support"))
                return;
            // The handler is a plain function pointer, so the lambda may capture nothing; it
            // reaches the former handler because that one is static.
            previous(type, context, message);
        });
}

void TestSoak::monkey() {
    const quint64 seed = envNumber("VENDRIX_SOAK_SEED", kDefaultSeed);
    const int actions = int(envNumber("VENDRIX_SOAK_ACTIONS", kDefaultActions));
    // Holds the values in use, defaults included, so the line can be put before the command as it
    // stands.
    const QString replay =
        QStringLiteral("VENDRIX_SOAK_SEED=%1 VENDRIX_SOAK_ACTIONS=%2").arg(seed).arg(actions);
    qInfo("soak: seed %llu, %d actions", seed, actions);

    QElapsedTimer clock;
    clock.start();
    Monkey monkey(seed);
    // QFAIL returns from the test function, so no action is tried on a program that did not start
    // well.
    if (const QString failure = monkey.start(); !failure.isEmpty())
        QFAIL(qPrintable(QStringLiteral("at the first start: ") + failure));
    auto fail = [&](int at, const QString &why) {
        qInfo("the settings file:\n%s", monkey.settingsText().constData());
        qInfo("the last actions:");
        for (const QString &line : monkey.recent())
            qInfo("  %s", qPrintable(line));
        // The reason and the replay text go in with one arg() call: a "%1" inside a reason, which
        // may quote a window title or an error text, is then not taken for a place to fill.
        return QStringLiteral("action %1: %2 (replay: %3)").arg(at).arg(why, replay);
    };
    for (int i = 0; i < actions; ++i) {
        const QString failure = monkey.step(i);
        if (!failure.isEmpty())
            QFAIL(qPrintable(fail(i, failure)));
    }
    // Reported under the number of actions, one past the last index, to tell it from a failing
    // action.
    if (const QString failure = monkey.finish(); !failure.isEmpty())
        QFAIL(qPrintable(fail(actions, QStringLiteral("at the end: ") + failure)));
    // The new starts are those within the run; the ending in finish() is not followed by one and
    // is not counted.
    qInfo("soak: %d actions, %d new starts, %.1f s", actions, monkey.restarts(),
          clock.elapsed() / 1000.0);
    qInfo("soak: actions per window: %s", qPrintable(monkey.spread()));

    // Every menu of the program opens with popup() and returns at once.
    const QStringList blocking = monkey.blockingMenus();
    // Checked last, as a blocking menu does not end the run: the watchdog closes it and the
    // actions go on, so one run names all the menus it met.
    QVERIFY2(blocking.isEmpty(),
             qPrintable(QStringLiteral("menus in a nested event loop: ") + blocking.join(u", ") +
                        QStringLiteral(" (replay: ") + replay + u')'));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
