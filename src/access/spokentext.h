// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTextEdit>

class QTextBlock;

namespace vx {

// A read-only text box that a screen reader reads line by line, each line in the words given for
// it: where a line's signs would be read out by their names ("1-től" heard as "1 minusz től"),
// its words stand in for it. What the document holds, and so what is shown and copied, stays the
// text as it is.
class SpokenText : public QTextEdit {
    Q_OBJECT
public:
    explicit SpokenText(QWidget *parent = nullptr);

    // A block's words for readers, kept with it in the document.
    static constexpr int kWordsProperty = 0x100003; // QTextFormat::UserProperty + 3

    // What a reader is told for a line: its words where it has them, else its text.
    virtual QString spokenLine(const QTextBlock &block) const;
};

} // namespace vx
