// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "access/spokentext.h"

namespace vx {

// The answer log of a drill window. Its colours tell right from wrong to the eye; a screen reader
// reads it line by line, each line in words with its verdict ("három plusz négy egyenlő hét, jó
// válasz"), starting at the newest line. What the document holds, and so what is copied, is the
// line exactly as shown.
class AnswerLog : public SpokenText {
    Q_OBJECT
public:
    explicit AnswerLog(QWidget *parent = nullptr);

    // The verdict of a line, kept with it in the document.
    enum Verdict { None = 0, Right = 1, Wrong = 2, LateFlag = 4 };
    static constexpr int kVerdictProperty = 0x100002; // QTextFormat::UserProperty + 2
    // What a screen reader is told for a line: the line, or its words, and its verdict in words.
    static QString spokenLine(const QString &line, int verdict, const QString &words = {});
    QString spokenLine(const QTextBlock &block) const override;

protected:
    void focusInEvent(QFocusEvent *event) override;
};

} // namespace vx
