// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up time and memory of the program against the floor program, under a real X server:
//   vendrix_bench_startup PROGRAM FLOOR [--runs N]
// PROGRAM is the program built with the start-up marks (vendrix_marked). Each run starts a fresh
// process and takes the time from just before the process is spawned to the clock reading it
// prints once its main window's first expose has been painted ("exposed"), and to the one it prints
// when all its start-up work is done ("ready": the program builds its hidden windows after the
// first paint); the peak resident memory comes from the kernel at the process's end. The two
// programs take turns, so a busy machine slows both alike; the first run of each only warms the
// caches and is not counted.
#include "report.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

using namespace vx::bench;
namespace fs = std::filesystem;

namespace {

struct Run {
    double ms = 0;
    double readyMs = 0;
    double rssMiB = 0;
    double cpuMs = 0; // user and system time of the whole process, to its end
};

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool startOnce(const std::string &program, Run &out) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFd[1]);

    std::string arg0 = program;
    char *argv[] = {arg0.data(), nullptr};

    pid_t pid = 0;
    const long long t0 = nowNs();
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    if (rc != 0) {
        close(pipeFd[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(rc));
        return false;
    }

    std::string output;
    char buffer[256];
    pollfd pfd{pipeFd[0], POLLIN, 0};
    bool timedOut = false;
    for (;;) {
        const int ready = poll(&pfd, 1, 60000);
        if (ready <= 0) {
            timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = read(pipeFd[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        output.append(buffer, size_t(n));
    }
    close(pipeFd[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }

    const size_t at = output.find("exposed "), readyAt = output.find("ready ");
    if (timedOut || at == std::string::npos || readyAt == std::string::npos || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: no clean exposed and ready report (status %d)\n%s\n",
                     program.c_str(), status, output.c_str());
        return false;
    }
    out.ms = double(std::stoll(output.substr(at + 8)) - t0) / 1e6;
    out.readyMs = double(std::stoll(output.substr(readyAt + 6)) - t0) / 1e6;
    out.rssMiB = double(usage.ru_maxrss) / 1024.0;
    out.cpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM FLOOR [--runs N]\n", argv[0]);
        return 2;
    }
    int runs = 15;
    for (int i = 3; i < argc; ++i)
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));

    // Copies in a folder of their own: the program starts as on a first run, without a settings
    // file beside it, and writes nothing into the build folder.
    const fs::path dir = fs::temp_directory_path() / ("vendrix-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path program = dir / "vendrix", floor = dir / "vendrix_floor";
    fs::copy_file(argv[1], program, fs::copy_options::overwrite_existing);
    fs::copy_file(argv[2], floor, fs::copy_options::overwrite_existing);

    // The program once more, beside a 50 MB settings file of foreign sections that has lain
    // there a while, with its own skin at the very end.
    const fs::path hugeDir = dir / "huge", huge = hugeDir / "vendrix";
    fs::create_directories(hugeDir);
    fs::copy_file(argv[1], huge, fs::copy_options::overwrite_existing);
    {
        // Written block by block: a child's peak memory as the kernel reports it starts from
        // this process's own peak, so this process must stay small.
        const std::string block = "[Foreign]\nSomeKey=some value that is not ours\n;a comment\n\n";
        const fs::path ini = hugeDir / "vendrix.ini";
        if (FILE *out = std::fopen(ini.c_str(), "wb")) {
            for (size_t written = 0; written + block.size() <= (50u << 20); written += block.size())
                std::fwrite(block.data(), 1, block.size(), out);
            std::fputs("[Skin]\nSkinName=Smoky (internal)\n", out);
            std::fclose(out);
        }
        fs::last_write_time(ini, fs::last_write_time(ini) - std::chrono::hours(1));
    }

    std::vector<double> programMs, floorMs, programReady, floorReady, programRss, floorRss,
        programCpu, floorCpu, hugeMs, hugeRss;
    bool failed = false;
    for (int r = 0; r <= runs && !failed; ++r) {
        Run p, f, h;
        // Alternate which goes first, so neither always follows the other.
        const bool programFirst = r % 2 == 0;
        failed = !(programFirst ? startOnce(program, p) && startOnce(floor, f)
                                : startOnce(floor, f) && startOnce(program, p)) ||
                 !startOnce(huge, h);
        if (failed || r == 0)
            continue;
        hugeMs.push_back(h.ms);
        hugeRss.push_back(h.rssMiB);
        programMs.push_back(p.ms);
        floorMs.push_back(f.ms);
        programReady.push_back(p.readyMs);
        floorReady.push_back(f.readyMs);
        programRss.push_back(p.rssMiB);
        floorRss.push_back(f.rssMiB);
        programCpu.push_back(p.cpuMs);
        floorCpu.push_back(f.cpuMs);
    }
    fs::remove_all(dir);
    if (failed)
        return 2;

    Report report("start-up under X, medians of " + std::to_string(runs) + " runs");
    const double pm = median(programMs), fm = median(floorMs);
    const double pr = median(programRss), fr = median(floorRss);
    report.info("floor: process start to main window exposed", fm, "ms");
    report.info("program: process start to main window exposed", pm, "ms");
    report.atMost("program / floor, start-up time", pm / fm, 1.25, "x");
    report.info("floor: process start to all start-up work done", median(floorReady), "ms");
    report.info("program: process start to all start-up work done", median(programReady), "ms");
    report.info("floor: processor time, start to exit", median(floorCpu), "ms");
    report.info("program: processor time, start to exit", median(programCpu), "ms");
    report.info("floor: peak resident memory", fr, "MiB");
    report.info("program: peak resident memory", pr, "MiB");
    report.atMost("program - floor, peak resident memory", pr - fr, 15.0, "MiB");
    report.info("program beside a 50 MB settings file: start to exposed", median(hugeMs), "ms");
    report.atMost("50 MB settings file / ordinary, start-up time", median(hugeMs) / pm, 2.0, "x");
    report.info("program beside a 50 MB settings file: peak resident memory", median(hugeRss),
                "MiB");
    return report.print();
}
