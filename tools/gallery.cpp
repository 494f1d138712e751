// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders every window in every skin to PNG files, for judging the skins and the layouts:
//   vendrix_gallery OUTPUT_FOLDER
// Writes <objectName>-<skin>.png for each window (the drill windows after a few answers; the
// addition and subtraction windows also as <objectName>-20as-<skin>.png, in a range without
// pictures), a sampler page per skin with every kind of control in its states, and a contact
// sheet per skin.
// Then it runs once more at a device pixel ratio of 2, as on a high-density screen, into
// OUTPUT_FOLDER/2x: the same windows and sampler pages, twice as many pixels each way, and
// pictures.png, the counting pictures of the ten-range at both ratios side by side.
#include "app/startup.h"
#include "core/units.h"
#include "drills/drillpanel.h"
#include "measures/unitfield.h"
#include "settings/settings.h"
#include "support/driving.h"
#include "ui/childwindow.h"
#include "ui/mainwindow.h"
#include "ui/realservices.h"
#include "ui/skins.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <random>

namespace {

using namespace vx;
using vx::test::child;
using vx::test::decimalText;
using vx::test::settle;

struct QuietSounds : SoundPlayer {
    void play(const QString &) override {}
};
struct QuietErrors : ErrorReporter {
    void report(const QString &) override {}
};
struct AlwaysNo : ExitQuestion {
    Answer ask() override { return Answer::No; }
};
// The same questions on every run, so pictures can be compared between runs.
struct FixedRandom : Random {
    std::mt19937 engine{20240611};
    void reseed() override {}
    int below(int n) override {
        return n < 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(engine);
    }
};

const char *const kWindowNames[] = {
    "Form1",     "OsszeadForm", "KivonForm",  "SzorzasForm",  "OsztasForm", "MertekForm",
    "AboutForm", "TeruletForm", "HosszuForm", "TerfogatForm", "TomegForm",
};

QString slugOf(const QString &skin) {
    return skin.section(u' ', 0, 0).toLower();
}

QWidget *topLevel(const QString &name) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && !w->inherits("QMenu"))
            return w;
    return nullptr;
}

// One second of a drill's timer, through its handler when it has one by name.
void tick(QWidget *window) {
    if (window->metaObject()->indexOfMethod("ElteltIdoTimer()") >= 0)
        QMetaObject::invokeMethod(window, "ElteltIdoTimer");
}

// The arithmetic windows: a few answers typed into the answer box, some right and some wrong.
void driveArithmetic(QWidget *window) {
    auto *annyi = child<QLineEdit>(window, "Annyi");
    auto *first = child<QLabel>(window, "Hanyszor");
    auto *second = child<QLabel>(window, "Mennyi");
    auto *sign = child<QLabel>(window, "Szorzasjel");
    if (!annyi || !first || !second || !sign)
        return;
    const bool wrong[] = {false, true, false, false, true, false};
    for (bool w : wrong) {
        const int a = first->text().toInt(), b = second->text().toInt();
        const QString op = sign->text().trimmed();
        int result = op == u'+' ? a + b : op == u'-' ? a - b : op == u'*' ? a * b : b ? a / b : 0;
        if (w)
            result += 1;
        QTest::keyClicks(annyi, QString::number(result));
        QTest::keyClick(annyi, Qt::Key_Return);
    }
    QTest::keyClicks(annyi, QStringLiteral("1"));
    for (int i = 0; i < 9; ++i)
        tick(window);
}

const Quantity *quantityOf(const QString &formName) {
    for (const Quantity *q : {&kArea, &kLength, &kVolume, &kMass})
        if (formName == QLatin1String(q->formName))
            return q;
    return nullptr;
}

// The conversion windows: a source chosen, two tasks answered (the first right, the second with
// one wrong field), so both log colours and every field colour show.
void driveConversion(QWidget *window) {
    const Quantity *q = quantityOf(window->objectName());
    auto *next = child<QPushButton>(window, "Kovetkezo");
    auto *check = child<QPushButton>(window, "EllenBtn");
    if (!q || !next || !check)
        return;
    const std::size_t sourceRow = 1;
    auto *source = child<QRadioButton>(window, q->rows[sourceRow].source);
    if (!source)
        return;
    source->click();
    // The log keeps its lines for the whole run; every skin starts it afresh here.
    if (auto *log = child<QTextEdit>(window, "Memo"))
        log->clear();
    for (int round = 0; round < 2; ++round) {
        next->click();
        auto *sourceField = child<QLineEdit>(window, q->rows[sourceRow].field);
        if (!sourceField)
            return;
        const auto values = expectedValues(*q, sourceRow, sourceField->text().toLongLong());
        for (std::size_t r = 0; r < q->rows.size() && r < values.size(); ++r) {
            auto *field = child<QLineEdit>(window, q->rows[r].field);
            if (!field || r == sourceRow)
                continue;
            QString text = decimalText(values[r]);
            if (round == 1 && r == q->rows.size() - 2)
                text += u'1';
            field->clear();
            QTest::keyClicks(field, text);
        }
        for (int i = 0; i < 5; ++i)
            tick(window);
        check->click();
    }
}

void prepare(QWidget *window) {
    const QString name = window->objectName();
    if (name == u"OsszeadForm" || name == u"KivonForm" || name == u"SzorzasForm" ||
        name == u"OsztasForm")
        driveArithmetic(window);
    else if (quantityOf(name))
        driveConversion(window);
}

QFont pixelFont(int px, bool bold = true, const char *family = "Arial") {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

template <class W> W *place(W *w, QWidget *parent, const char *name, QRect r, int px = 16) {
    w->setParent(parent);
    if (name)
        w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(r);
    w->setFont(pixelFont(px));
    return w;
}

// A window with every kind of control the program uses, in its states, to judge a skin by.
struct Sampler {
    ChildWindow *window;
    QPushButton *focused = nullptr;

    explicit Sampler(TForm1 *form1) {
        window =
            new ChildWindow(form1, nullptr, QStringLiteral("Vendrix -- minta --"), QSize(760, 470));
        window->setObjectName(QStringLiteral("Sampler"));
        QWidget *w = window;

        // Push buttons in every state, the fixed-colour ones included.
        struct B {
            const char *text;
            const char *role;
        };
        const B buttons[] = {{"Normál", nullptr},     {"Egér felette", nullptr},
                             {"Lenyomva", nullptr},   {"Fókuszban", nullptr},
                             {"Letiltva", nullptr},   {"Kilépés", "exit"},
                             {"<- Főmenü", "maroon"}, {"Fókusz, keret nélkül", "nofocus"}};
        for (int i = 0; i < int(std::size(buttons)); ++i) {
            auto *b = place(new QPushButton(QString::fromUtf8(buttons[i].text)), w, nullptr,
                            QRect(8, 8 + 32 * i, 200, 25));
            b->setAutoDefault(false);
            if (i == 1)
                b->setAttribute(Qt::WA_UnderMouse);
            if (i == 2)
                b->setDown(true);
            if (i == 3)
                focused = b;
            if (i == 4)
                b->setEnabled(false);
            if (buttons[i].role && QByteArray(buttons[i].role) == "nofocus")
                b->setProperty("vxNoFocusRect", true);
            else if (buttons[i].role)
                b->setProperty("vxRole", QString::fromLatin1(buttons[i].role));
        }
        auto *exitHover = place(new QPushButton(QStringLiteral("Kilépés (egér)")), w, nullptr,
                                QRect(8, 264, 200, 25));
        exitHover->setProperty("vxRole", QStringLiteral("exit"));
        exitHover->setAttribute(Qt::WA_UnderMouse);
        exitHover->setAutoDefault(false);

        // Labels, the big question digits and the answer box.
        place(new QLabel(QStringLiteral("Összes kérdés:")), w, nullptr, QRect(8, 300, 140, 20));
        place(new QLabel(QStringLiteral("12")), w, nullptr, QRect(150, 300, 40, 20));
        auto *small =
            place(new QLabel(QStringLiteral("30 mp")), w, nullptr, QRect(150, 324, 50, 19), 13);
        small->setAlignment(Qt::AlignCenter);
        auto *big =
            place(new QLabel(QStringLiteral("7+5=")), w, nullptr, QRect(8, 380, 150, 79), 64);
        big->setProperty("vxRole", QStringLiteral("big"));
        auto *answer =
            place(new QLineEdit(QStringLiteral("12")), w, nullptr, QRect(160, 384, 110, 73), 64);
        answer->setProperty("vxRole", QStringLiteral("answer"));
        answer->setFrame(false);

        // Option buttons in the green-captioned frame, maroon texts.
        auto *frame = place(new QGroupBox(QStringLiteral("Számkör választás")), w, "RGSzorzo",
                            QRect(224, 8, 177, 145), 13);
        frame->setProperty("vxRole", QStringLiteral("frame"));
        const char *ranges[] = {"10-es", "20-as", "100-as", "1.000-es", "10.000-es"};
        for (int i = 0; i < 5; ++i) {
            auto *rb = place(new QRadioButton(QString::fromLatin1(ranges[i])), frame, nullptr,
                             QRect(8, 16 + 24 * i, 145, 17), 13);
            rb->setProperty("vxRole", QStringLiteral("choice"));
            rb->setChecked(i == 1);
            rb->setEnabled(i != 4);
        }
        // A source frame as the conversion windows have it: plain option texts.
        auto *trg = place(new QGroupBox(QStringLiteral("Melyiket váltsuk át ?")), w, "Trg",
                          QRect(224, 160, 177, 73), 13);
        trg->setProperty("vxRole", QStringLiteral("frame"));
        const char *units[] = {"km", "m", "dm", "cm", "mm"};
        for (int i = 0; i < 5; ++i) {
            auto *rb = place(new QRadioButton(QString::fromLatin1(units[i])), trg, nullptr,
                             QRect(8 + 56 * (i % 3), 20 + 24 * (i / 3), 52, 20), 13);
            rb->setChecked(i == 0);
            if (i == 2)
                rb->setAttribute(Qt::WA_UnderMouse);
        }

        // Check boxes without caption, checked and not, enabled and not; one with a caption.
        for (int i = 0; i < 4; ++i) {
            auto *cb = place(new QCheckBox, w, nullptr, QRect(224 + 28 * i, 244, 24, 24));
            cb->setChecked(i % 2 == 0);
            cb->setEnabled(i < 2);
        }
        auto *cbText = place(new QCheckBox(QStringLiteral("Felirattal")), w, nullptr,
                             QRect(224 + 112, 244, 120, 24), 13);
        cbText->setChecked(true);
        auto *cbHover = place(new QCheckBox, w, nullptr, QRect(460, 244, 24, 24));
        cbHover->setAttribute(Qt::WA_UnderMouse);

        // Edit boxes: plain, read-only, disabled; the unit fields in their four colours.
        place(new QLineEdit(QStringLiteral("123")), w, nullptr, QRect(224, 276, 84, 28), 16);
        auto *ro = place(new QLineEdit(QStringLiteral("csak olvasható")), w, nullptr,
                         QRect(316, 276, 140, 28), 16);
        ro->setReadOnly(true);
        auto *dis =
            place(new QLineEdit(QStringLiteral("tiltva")), w, nullptr, QRect(224, 312, 84, 28), 16);
        dis->setEnabled(false);
        const char *fields[][2] = {
            {"plain", "5000"}, {"right", "50000"}, {"wrong", "51"}, {"source", "5"}};
        for (int i = 0; i < 4; ++i) {
            auto *f = place(new UnitField, w, nullptr,
                            QRect(290 + (i % 2) * 120, 356 + 40 * (i / 2), 112, 32), 21);
            f->setText(QString::fromLatin1(fields[i][1]));
            f->setLook(fields[i][0]);
        }

        // Spin boxes.
        auto *spin = place(new QSpinBox, w, nullptr, QRect(472, 276, 89, 28), 16);
        spin->setRange(1, 1000000);
        spin->setValue(50000000);
        auto *spinOff = place(new QSpinBox, w, nullptr, QRect(472, 312, 89, 28), 16);
        spinOff->setValue(10);
        spinOff->setEnabled(false);

        // Gauges: the score with its text (maroon in the arithmetic windows), the countdown.
        auto *score = place(new QProgressBar, w, nullptr, QRect(416, 8, 249, 25), 16);
        score->setFormat(QStringLiteral("%p%"));
        score->setValue(66);
        score->setProperty("vxRole", QStringLiteral("maroon"));
        auto *score2 = place(new QProgressBar, w, nullptr, QRect(416, 40, 249, 25), 16);
        score2->setFormat(QStringLiteral("%p%"));
        score2->setValue(33);
        auto *count = place(new QProgressBar, w, nullptr, QRect(712, 40, 17, 233));
        count->setOrientation(Qt::Vertical);
        count->setTextVisible(false);
        count->setRange(0, 30);
        count->setValue(19);
        auto *scroll = place(new QScrollBar(Qt::Vertical), w, nullptr, QRect(686, 40, 17, 233));
        scroll->setRange(1, 120);
        scroll->setValue(30);
        auto *hscroll = place(new QScrollBar(Qt::Horizontal), w, nullptr, QRect(416, 72, 249, 17));
        hscroll->setRange(0, 100);
        hscroll->setValue(70);

        // The answer log with right and wrong lines, long enough to need its scroll bar.
        auto *log = place(new QTextEdit, w, "Memo", QRect(416, 100, 161, 145), 15);
        log->setProperty("vxRole", QStringLiteral("log"));
        log->setReadOnly(true);
        log->setFrameShape(QFrame::NoFrame);
        log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        const char *lines[] = {"3+4=7", "5+5=11", "2+6=8", "9+1=10", "4+4=9", "6+3=9", "7+2=9"};
        for (int i = 0; i < int(std::size(lines)); ++i)
            appendLogLine(log, QString::fromLatin1(lines[i]), i != 1 && i != 4, false);

        // The About window's panel and help text box.
        auto *panel = place(new QFrame, w, "sPanel1", QRect(584, 100, 96, 145));
        panel->setFrameShape(QFrame::StyledPanel);
        place(new QLabel(QStringLiteral("Jobb\negérgombbal")), panel, nullptr, QRect(4, 4, 88, 40),
              11)
            ->setAlignment(Qt::AlignHCenter);
        auto *help = place(new QTextEdit(QStringLiteral("Súgó szöveg")), panel, "RichEdit1",
                           QRect(4, 50, 88, 90), 13);
        help->setFrameShape(QFrame::NoFrame);
        help->setReadOnly(true);

        // A small picture, as the counting rows have.
        auto *pic = place(new QLabel, w, nullptr, QRect(584, 256, 33, 33));
        pic->setPixmap(QIcon(QStringLiteral(":/pictures/alma.ico")).pixmap(32, 32));
        pic->setToolTip(QStringLiteral("Jobb egérgomb > képcsere"));
    }
};

QImage grabImage(QWidget *w) {
    return w->grab().toImage();
}

// The addition or subtraction window after a question in another range: the range applies from
// the next question.
QImage inRange(QWidget *window, const char *range) {
    auto *annyi = child<QLineEdit>(window, "Annyi");
    child<QRadioButton>(window, range)->click();
    QTest::keyClicks(annyi, QStringLiteral("1"));
    QTest::keyClick(annyi, Qt::Key_Return);
    settle();
    return grabImage(window);
}

// Runs `open`, which shows a modal box and waits for it, grabs the box and closes it.
QImage grabModal(const std::function<void()> &open) {
    QImage shot;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        poll.stop();
        settle();
        shot = grabImage(box);
        box->close();
    });
    poll.start();
    open();
    return shot;
}

// The pieces that are windows of their own: the skin menu, a tooltip, the question and the
// error box.
QList<QPair<QString, QImage>> popups(TForm1 *form1) {
    QList<QPair<QString, QImage>> out;
    QMenu *menu = form1->PopupMenu1();
    menu->popup(QPoint(100, 100));
    settle();
    if (!menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().at(1));
    settle();
    out << qMakePair(QStringLiteral("PopupMenu1"), grabImage(menu));
    menu->hide();

    QToolTip::showText(QPoint(200, 200), QStringLiteral("Jobb egérgomb > képcsere"));
    settle();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            out << qMakePair(QStringLiteral("Tooltip"), grabImage(top));
    QToolTip::hideText();

    // The program's own boxes, each grabbed while its modal loop runs, then dismissed.
    out << qMakePair(QStringLiteral("ExitQuestion"), grabModal([] { QuestionBox().ask(); }));
    out << qMakePair(QStringLiteral("ErrorBox"), grabModal([] {
                         MessageBoxReporter().report(
                             QStringLiteral("Unable to write to /home/gyerek/vendrix.ini"));
                     }));
    return out;
}

// Pictures side by side in rows no wider than `width`, each under its name.
QImage sheet(const QList<QPair<QString, QImage>> &items, int width, const QString &title) {
    constexpr int gap = 16, caption = 22;
    struct Placed {
        QPoint at;
        int index;
    };
    QList<Placed> placed;
    int x = gap, y = gap + 32, rowHeight = 0, usedWidth = 0;
    for (int i = 0; i < items.size(); ++i) {
        const QSize s = items[i].second.size();
        if (x > gap && x + s.width() > width) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        placed << Placed{QPoint(x, y), i};
        x += s.width() + gap;
        usedWidth = std::max(usedWidth, x);
        rowHeight = std::max(rowHeight, s.height() + caption);
    }
    QImage out(std::max(usedWidth, 400), y + rowHeight + gap, QImage::Format_RGB32);
    out.fill(QColor(120, 124, 130));
    QPainter p(&out);
    p.setFont(pixelFont(20));
    p.setPen(Qt::white);
    p.drawText(QPoint(gap, gap + 18), title);
    p.setFont(pixelFont(13, false));
    for (const Placed &pl : placed) {
        p.drawText(pl.at + QPoint(0, 15), items[pl.index].first);
        p.drawImage(pl.at + QPoint(0, caption), items[pl.index].second);
    }
    return out;
}

// The counting pictures' area of the addition window in the ten-range, as this run draws it.
QImage picturesArea(QWidget *window) {
    return window->grab(QRect(60, 296, 560, 88)).toImage();
}

// The second run's picture crops beside the first run's, each shown pixel for pixel: at ratio 2
// the pictures must come from their large images, not from a blown-up 32-pixel one.
void comparePictures(const QDir &dir, const QImage &atTwo) {
    const QImage atOne(dir.filePath(QStringLiteral("../pictures-1x.png")));
    if (atOne.isNull() || atTwo.isNull())
        return;
    QImage one = atOne, two = atTwo;
    one.setDevicePixelRatio(1);
    two.setDevicePixelRatio(1);
    QImage out(one.width() * 2 + two.width() + 48, two.height() + 40, QImage::Format_RGB32);
    out.fill(QColor(120, 124, 130));
    QPainter p(&out);
    p.setPen(Qt::white);
    p.setFont(pixelFont(16));
    p.drawText(QPoint(16, 22), QStringLiteral("1x, enlarged"));
    p.drawText(QPoint(one.width() * 2 + 32, 22), QStringLiteral("2x"));
    p.drawImage(QRect(16, 32, one.width() * 2, one.height() * 2), one);
    p.drawImage(QPoint(one.width() * 2 + 32, 32), two);
    p.end();
    out.save(dir.filePath(QStringLiteral("pictures.png")));
}

} // namespace

int main(int argc, char *argv[]) {
    // The second run: the whole program at a device pixel ratio of 2.
    const bool doubled = qEnvironmentVariableIsSet("VX_GALLERY_2X");
    if (doubled)
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vendrix"));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery");
    QDir().mkpath(out);
    const QDir dir(out);

    QTemporaryDir temp;
    QuietSounds sounds;
    QuietErrors errors;
    FixedRandom random;
    AlwaysNo question;
    SettingsFile settings(&errors, [&temp] { return temp.filePath(QStringLiteral("v.ini")); });
    Services services{&sounds, &errors, &random, &question, &settings};
    services.tickMs = 24 * 3600 * 1000; // the gallery's own ticks only
    const auto windows = createWindows(services);
    TForm1 *form1 = windows->Form1;
    Sampler sampler(form1);

    for (const QString &skin : SkinManager::builtInNames()) {
        form1->SkinMen()->setSkinName(skin);
        const QString slug = slugOf(skin);
        QList<QPair<QString, QImage>> shots;
        for (const char *name : kWindowNames) {
            QWidget *window = topLevel(QString::fromLatin1(name));
            if (!window)
                continue;
            // The same questions in every skin, so the pictures differ only in their look.
            random.engine.seed(qHash(QByteArray(name)));
            if (auto *modal = qobject_cast<ChildWindow *>(window))
                modal->showModal();
            else
                window->show();
            settle();
            prepare(window);
            settle();
            const QImage image = grabImage(window);
            image.save(dir.filePath(QStringLiteral("%1-%2.png").arg(window->objectName(), slug)));
            if (window->objectName() == u"OsszeadForm" && skin == SkinManager::builtInNames()[0]) {
                if (doubled)
                    comparePictures(dir, picturesArea(window));
                else
                    picturesArea(window).save(dir.filePath(QStringLiteral("pictures-1x.png")));
            }
            shots << qMakePair(window->objectName(), image);
            if (name == QByteArrayView("OsszeadForm") || name == QByteArrayView("KivonForm")) {
                // Also in a range without pictures, where the window ends above them; then back
                // to the ten-range, which the next skin opens in.
                const QString cut = window->objectName() + QStringLiteral("-20as");
                shots << qMakePair(cut, inRange(window, "RB3"));
                shots.back().second.save(dir.filePath(QStringLiteral("%1-%2.png").arg(cut, slug)));
                inRange(window, "RB2");
            }
            window->hide();
            settle();
        }

        sampler.window->showModal();
        (void)QTest::qWaitForWindowActive(sampler.window, 500);
        sampler.focused->setFocus();
        settle();
        QList<QPair<QString, QImage>> page;
        page << qMakePair(QStringLiteral("Sampler"), grabImage(sampler.window));
        sampler.window->hide();
        if (doubled) {
            // The sheets would draw every picture at its size in points: pixel for pixel here.
            page.first().second.save(dir.filePath(QStringLiteral("Sampler-%1.png").arg(slug)));
            continue;
        }
        page += popups(form1);
        const QImage samplerPage = sheet(page, 1400, skin);
        samplerPage.save(dir.filePath(QStringLiteral("Sampler-%1.png").arg(slug)));
        shots << qMakePair(QStringLiteral("Sampler"), samplerPage);

        sheet(shots, 1500, skin).save(dir.filePath(QStringLiteral("sheet-%1.png").arg(slug)));
    }
    if (doubled)
        return 0;

    // The same again at a device pixel ratio of 2, in a run of its own: the ratio is fixed when
    // the application starts.
    QProcess twice;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VX_GALLERY_2X"), QStringLiteral("1"));
    twice.setProcessEnvironment(env);
    twice.setProcessChannelMode(QProcess::ForwardedChannels);
    twice.start(QCoreApplication::applicationFilePath(), {dir.filePath(QStringLiteral("2x"))});
    if (!twice.waitForFinished(-1) || twice.exitStatus() != QProcess::NormalExit)
        return 1;
    return twice.exitCode();
}
