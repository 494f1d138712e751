// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace vx::test {

// What a reader's speech server makes of the signs in a text. Before a synthesiser speaks,
// speech-dispatcher runs every text through the symbol tables it installs for the language, and
// says each sign whose level is within the reader's punctuation level by its name: at Orca's
// default ("most") a hyphen is "minusz", a colon "kettőspont". The tables are read as installed,
// when the test runs.
class SymbolTables {
public:
    enum Level { None, Some, Most, All, Char };

    explicit SymbolTables(const QString &language = QStringLiteral("hu"));

    // The tables read; empty when speech-dispatcher's tables are not installed.
    QStringList files() const;
    // Every sign in the text that would be said by its name at the level, as "sign → name".
    QStringList namedSigns(const QString &text, Level level = Most) const;

private:
    struct Symbol {
        QString identifier, replacement;
        int level = -1; // unset
    };
    struct Table {
        QString file;
        QList<Symbol> complex; // in the order of their groups
        QList<Symbol> simple;
        QRegularExpression pattern;
    };

    QList<Table> tables_;
};

} // namespace vx::test
