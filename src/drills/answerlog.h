#pragma once

#include <QTextEdit>

namespace vx {

// The answer log of a drill window. Its colours tell right from wrong to the eye; a screen reader
// reads it line by line, each line with its verdict in words ("3+4=7, jó válasz"). What the
// document holds, and so what is copied, is the line exactly as shown.
class AnswerLog : public QTextEdit {
    Q_OBJECT
public:
    explicit AnswerLog(QWidget *parent = nullptr);

    // The verdict of a line, kept with it in the document.
    enum Verdict { None = 0, Right = 1, Wrong = 2, LateFlag = 4 };
    static constexpr int kVerdictProperty = 0x100002; // QTextFormat::UserProperty + 2

    // What a screen reader is told for a line: the line and its verdict in words.
    static QString spokenLine(const QString &line, int verdict);
};

} // namespace vx
