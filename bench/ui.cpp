// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows' own speed, in one process: an answer in an arithmetic window over a long session,
// a conversion task over a long session, a full-window repaint and a skin switch.
//   vendrix_bench_ui [--answers N] [--tasks N] [--quick] [--painted] [Google Benchmark options]
// --painted lists, per window, the widgets painted in the first hundred answers or tasks.
// Runs on whatever platform QT_QPA_PLATFORM names (offscreen, or xcb under Xvfb).
#include "benchapp.h"
#include "core/units.h"
#include "drills/kivonform.h"
#include "drills/osszeadform.h"
#include "drills/osztasform.h"
#include "drills/szorzasform.h"
#include "floorwindows.h"
#include "measures/teruletform.h"
#include "report.h"
#include "support/driving.h"
#include "ui/mainwindow.h"
#include "ui/skins.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <ctime>
#include <sys/resource.h>

using namespace vx;
using namespace vx::bench;
using vx::test::child;
using vx::test::decimalText;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// What the event loop does right after an input event: every posted event, among them the
// window's pending update, so the changed parts are painted and flushed before the clock stops.
void afterInput() {
    QCoreApplication::sendPostedEvents();
}

bool listPainted = false; // --painted: which widgets the measured steps paint

// Counts paint events while it lives, to show that the measured steps really paint.
struct PaintCounter : QObject {
    int paints = 0;
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    QMap<QString, int> who;
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            if (listPainted)
                ++who[o->objectName() + "/" + o->metaObject()->className()];
        }
        return false;
    }
};

void openWindow(BenchApp &app, ChildWindow *window) {
    TForm1 *form1 = app.windows->Form1;
    if (!form1->isVisible()) {
        form1->show();
        (void)QTest::qWaitForWindowExposed(form1);
    }
    form1->hide();
    window->showModal();
    if (!QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "%s was not exposed\n", qPrintable(window->objectName()));
        std::exit(2);
    }
    afterInput();
}

double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// ---- Arithmetic drills -------------------------------------------------------------------------

struct AnswerSession {
    std::vector<double> ms, cpuMs;
    double paintsPerAnswer = 0;
};

// `count` answers in one opening of the window, four right and one wrong in every five.
AnswerSession answerSession(BenchApp &app, ArithmeticDrill *drill, const char *choice, int count) {
    openWindow(app, drill);
    if (choice) {
        QTest::mouseClick(child<QRadioButton>(drill, choice), Qt::LeftButton);
        afterInput();
    }
    auto *annyi = child<QLineEdit>(drill, "Annyi");
    AnswerSession s;
    s.ms.reserve(size_t(count));
    PaintCounter *counter = new PaintCounter;
    for (int i = 0; i < count; ++i) {
        if (i == 100) { // a first stretch is enough to count the paints
            s.paintsPerAnswer = counter->paints / 100.0;
            if (listPainted)
                std::printf("%s\n", qPrintable(describe(counter->who)));
            delete counter;
            counter = nullptr;
        }
        const qint32 expected = drill->drillState().Eredmeny();
        QTest::keyClicks(annyi, QString::number(i % 5 == 4 ? expected + 1 : expected));
        afterInput();
        const double c0 = threadCpuMs();
        const auto t0 = Clock::now();
        QTest::keyClick(annyi, Qt::Key_Return);
        afterInput();
        s.ms.push_back(msSince(t0));
        s.cpuMs.push_back(threadCpuMs() - c0);
        // Whatever else the event loop finds to do between two key presses.
        QCoreApplication::processEvents();
    }
    delete counter;
    if (drill->drillState().OsszDb() != count + 1) {
        std::fprintf(stderr, "%s: %d questions after %d answers\n", qPrintable(drill->objectName()),
                     drill->drillState().OsszDb(), count);
        std::exit(2);
    }
    drill->close();
    afterInput();
    return s;
}

void reportAnswers(Report &r, const std::string &what, const AnswerSession &s, bool longSession) {
    const double first = sliceMedian(s.ms, 0, 1000);
    r.atMost(what + ": answer, median of 1-1 000", first, 1.0, "ms");
    if (longSession) {
        const double last = sliceMedian(s.ms, s.ms.size() - 1000, s.ms.size());
        r.atMost(what + ": answer, median of 99 001-100 000", last, 1.0, "ms");
        r.atMost(what + ": late / early answers", last / first, 1.5, "x");
        r.info(what + ": answer, 99th percentile, whole session", quantile(s.ms, 0.99), "ms");
    }
    r.info(what + ": answer, median processor time of 1-1 000", sliceMedian(s.cpuMs, 0, 1000),
           "ms");
    r.info(what + ": widgets painted per answer", s.paintsPerAnswer, "");
}

// ---- Conversion drills -------------------------------------------------------------------------

struct TaskSession {
    std::vector<double> ms, cpuMs;
    double paintsPerTask = 0;
    int right = 0;
    std::vector<double> keyMs;
    std::vector<double> stepMs[2], checkMs; // next task, typing, check
};

// `count` tasks: next task, every field typed, check, each step painted before the next; nine in
// ten typed right. Then, apart, single keys typed into a field, each painted on its own.
TaskSession taskSession(BenchApp &app, ConversionDrill *drill, int count) {
    openWindow(app, drill);
    const auto &rows = drill->quantity().rows;
    QTest::mouseClick(child<QRadioButton>(drill, rows[0].source), Qt::LeftButton);
    afterInput();
    auto *next = child<QPushButton>(drill, "Kovetkezo");
    auto *check = child<QPushButton>(drill, "EllenBtn");
    std::vector<QLineEdit *> fields;
    for (const UnitRow &row : rows)
        fields.push_back(child<QLineEdit>(drill, row.field));

    TaskSession s;
    s.ms.reserve(size_t(count));
    PaintCounter *counter = new PaintCounter;
    for (int i = 0; i < count; ++i) {
        if (i == 100) {
            s.paintsPerTask = counter->paints / 100.0;
            if (listPainted)
                std::printf("%s\n", qPrintable(describe(counter->who)));
            delete counter;
            counter = nullptr;
        }
        const double c0 = threadCpuMs();
        const auto t0 = Clock::now();
        QTest::mouseClick(next, Qt::LeftButton);
        afterInput();
        s.stepMs[0].push_back(msSince(t0));
        const auto t1 = Clock::now();
        const std::vector<long double> expected =
            expectedValues(drill->quantity(), size_t(drill->sourceRow()),
                           fields[size_t(drill->sourceRow())]->text().toLongLong());
        for (size_t f = 1; f < fields.size(); ++f)
            QTest::keyClicks(fields[f],
                             decimalText(expected[f]) +
                                 (i % 10 == 9 && f == 1 ? QStringLiteral("1") : QString()));
        afterInput();
        s.stepMs[1].push_back(msSince(t1));
        const auto t2 = Clock::now();
        QTest::mouseClick(check, Qt::LeftButton);
        afterInput();
        s.checkMs.push_back(msSince(t2));
        s.ms.push_back(msSince(t0));
        s.cpuMs.push_back(threadCpuMs() - c0);
        QCoreApplication::processEvents();
    }
    delete counter;
    s.right = drill->drillState().JoDb();

    // Keys one at a time into the last field of an open task, each painted.
    QTest::mouseClick(next, Qt::LeftButton);
    afterInput();
    for (int i = 0; i < 2000; ++i) {
        const auto t0 = Clock::now();
        QTest::keyClick(fields.back(), i % 20 == 19 ? Qt::Key_Backspace : Qt::Key_1);
        afterInput();
        s.keyMs.push_back(msSince(t0));
        if (i % 20 == 19)
            fields.back()->clear();
    }
    drill->close();
    afterInput();
    return s;
}

// ---- Google Benchmark: full repaint and skin switch --------------------------------------------

// Keeps the median of every benchmark's repetitions, in milliseconds.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    QMap<QString, double> medians;
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[QString::fromStdString(run.run_name.function_name)] =
                    run.GetAdjustedRealTime() /
                    (run.time_unit == benchmark::kMicrosecond ? 1e3 : 1.0);
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv) {
    int answers = 100000, tasks = 10000;
    bool quick = false;
    std::vector<char *> gbArgs{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--answers") && i + 1 < argc)
            answers = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--tasks") && i + 1 < argc)
            tasks = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--quick"))
            quick = true;
        else if (!std::strcmp(argv[i], "--painted"))
            listPainted = true;
        else
            gbArgs.push_back(argv[i]);
    }
    if (quick) {
        answers = std::min(answers, 3000);
        tasks = std::min(tasks, 2000);
    }
    const bool longSession = answers >= 100000;
    int gbArgc = int(gbArgs.size());
    benchmark::Initialize(&gbArgc, gbArgs.data());

    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vendrix"));
    QApplication::setQuitOnLastWindowClosed(false);
    const std::string platform = QGuiApplication::platformName().toStdString();
    Report report("windows, platform " + platform);

    // The floor program of the start-up benchmark must stay like the program: the same windows
    // with as many controls of the same kinds.
    {
        BenchApp app;
        QList<QWidget *> floor = buildFloorWindows();
        const QList<QWidget *> real = app.windows->all();
        bool same = floor.size() == real.size();
        for (qsizetype i = 0; i < std::min(real.size(), floor.size()); ++i)
            if (census(real[i]) != census(floor[i]) || real[i]->size() != floor[i]->size()) {
                same = false;
                std::fprintf(stderr, "floor window %lld differs from %s:\n%s\n%s\n", (long long)i,
                             qPrintable(real[i]->objectName()),
                             qPrintable(describe(census(real[i]))),
                             qPrintable(describe(census(floor[i]))));
            }
        qDeleteAll(floor);
        report.check("floor program: same windows and control kinds", same,
                     same ? "same" : "differs");
    }

    {
        BenchApp app;
        const AnswerSession s = answerSession(app, app.windows->OsszeadForm, nullptr, answers);
        reportAnswers(report, "Osszeadas 10-es", s, longSession);
        std::printf("answers done: Osszeadas 10-es, %d\n", answers);
        std::fflush(stdout);
    }
    {
        BenchApp app;
        const int n = std::min(answers, 3000);
        reportAnswers(report, "Kivonas 10.000-es",
                      answerSession(app, app.windows->KivonForm, "RB6", n), false);
        reportAnswers(report, "Szorzas Veletlen",
                      answerSession(app, app.windows->SzorzasForm, "RBV", n), false);
        reportAnswers(report, "Osztas 7-es", answerSession(app, app.windows->OsztasForm, "RB7", n),
                      false);
    }
    {
        BenchApp app;
        const TaskSession s = taskSession(app, app.windows->TeruletForm, tasks);
        const double first = sliceMedian(s.ms, 0, 1000);
        const double last = sliceMedian(s.ms, s.ms.size() - 1000, s.ms.size());
        report.atMost("Terulet: task, median of all " + std::to_string(tasks), median(s.ms), 2.0,
                      "ms");
        report.atMost("Terulet: task, median of the last 1 000", last, 2.0, "ms");
        report.atMost("Terulet: last / first 1 000 tasks", last / first, 1.5, "x");
        report.info("Terulet: task, median processor time", median(s.cpuMs), "ms");
        report.info("Terulet: widgets painted per task", s.paintsPerTask, "");
        report.info("Terulet: of which next task, median", median(s.stepMs[0]), "ms");
        report.info("Terulet: of which typing, median", median(s.stepMs[1]), "ms");
        report.info("Terulet: of which check and log line, median", median(s.checkMs), "ms");
        report.info("Terulet: one key typed into a field and painted, median", median(s.keyMs),
                    "ms");
        if (s.right != tasks - tasks / 10) {
            std::fprintf(stderr, "Terulet: %d right of %d\n", s.right, tasks);
            return 2;
        }
    }

    // A full repaint and a skin switch, with every window opened once (so all of them are
    // polished, as after a while of use) and an arithmetic window on screen.
    BenchApp app;
    for (QWidget *w : app.windows->all())
        if (auto *c = qobject_cast<ChildWindow *>(w)) {
            openWindow(app, c);
            c->close();
            afterInput();
        }
    ArithmeticDrill *shown = app.windows->OsszeadForm;
    openWindow(app, shown);
    SkinManager *skins = app.windows->Form1->SkinMen();
    const QStringList names = SkinManager::builtInNames();

    benchmark::RegisterBenchmark("repaint",
                                 [&](benchmark::State &state) {
                                     for (auto _ : state)
                                         shown->repaint();
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("skin_switch",
                                 [&](benchmark::State &state) {
                                     int i = 0;
                                     for (auto _ : state) {
                                         skins->setSkinName(names[++i % names.size()]);
                                         afterInput();
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    MedianReporter gb;
    benchmark::RunSpecifiedBenchmarks(&gb);
    report.info("Osszeadas: full-window repaint", gb.medians.value("repaint"), "ms");
    report.info("skin switch, eleven windows, one on screen", gb.medians.value("skin_switch"),
                "ms");
    report.info("peak resident memory of this benchmark", peakRssMiB(), "MiB");
    return report.print();
}
