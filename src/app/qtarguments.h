// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace vx {

// The command line Qt is started with: the program's own, with the platform to ask for put in
// front as an option rather than in the environment, which the programs it starts would inherit.
// Qt keeps a reference to the count: this outlives the application object.
class QtArguments {
public:
    QtArguments(int argc, char **argv, const QString &platform)
        : option_("-platform"), platform_(platform.toLocal8Bit()), argv_(argv, argv + argc) {
        if (!platform.isEmpty())
            argv_.insert(argv_.begin() + 1, {option_.data(), platform_.data()});
        argv_.push_back(nullptr);
        argc_ = int(argv_.size()) - 1;
    }
    QtArguments(const QtArguments &) = delete;
    QtArguments &operator=(const QtArguments &) = delete;

    int &argc() { return argc_; }
    char **argv() { return argv_.data(); }

private:
    QByteArray option_, platform_;
    std::vector<char *> argv_;
    int argc_ = 0;
};

} // namespace vx
