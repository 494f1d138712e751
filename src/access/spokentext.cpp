// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access/spokentext.h"

#include "access/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace vx {

namespace {

// The box as a reader is told it: every block a line of its own, in its words. Qt's own text
// interface would tell the document alone.
class SpokenTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit SpokenTextAccessible(SpokenText *log)
        : QAccessibleWidget(log, QAccessible::EditableText) {}

    SpokenText *log() const { return static_cast<SpokenText *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return spoken().text;
        return QAccessibleWidget::text(t);
    }

    QString text(int start, int end) const override {
        const QString &all = spoken().text;
        start = std::clamp(start, 0, int(all.size()));
        end = end < 0 ? int(all.size()) : std::clamp(end, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(spoken().text.size()); }
    QString attributes(int offset, int *start, int *end) const override {
        return wholeTextRun(characterCount(), offset, start, end);
    }

    int cursorPosition() const override { return toSpoken(log()->textCursor().position()); }
    void setCursorPosition(int position) override {
        QTextCursor c = log()->textCursor();
        c.setPosition(toDocument(position));
        log()->setTextCursor(c);
    }
    int selectionCount() const override { return log()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int index, int *start, int *end) const override {
        *start = *end = 0;
        const QTextCursor c = log()->textCursor();
        if (index != 0 || !c.hasSelection())
            return;
        *start = toSpoken(c.selectionStart());
        *end = toSpoken(c.selectionEnd());
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index != 0)
            return;
        QTextCursor c = log()->textCursor();
        c.clearSelection();
        log()->setTextCursor(c);
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0)
            return;
        QTextCursor c = log()->textCursor();
        c.setPosition(toDocument(start));
        c.setPosition(toDocument(end), QTextCursor::KeepAnchor);
        log()->setTextCursor(c);
    }

    QRect characterRect(int offset) const override {
        QTextCursor c(log()->document());
        c.setPosition(toDocument(offset));
        QRect r = log()->cursorRect(c);
        r.setWidth(QFontMetrics(log()->font()).averageCharWidth());
        return QRect(log()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override {
        const QPoint at = log()->viewport()->mapFromGlobal(point);
        return toSpoken(log()->cursorForPosition(at).position());
    }
    void scrollToSubstring(int start, int) override {
        QTextCursor c(log()->document());
        c.setPosition(toDocument(start));
        log()->setTextCursor(c);
        log()->ensureCursorVisible();
    }

private:
    struct Spoken {
        int revision = -1;
        QString text;
        std::vector<int> starts; // where each block's line starts in `text`
        std::vector<int> kept;   // how many of the block's characters the line keeps
    };

    // Remade when the document has changed since, which it does only when a line is added.
    const Spoken &spoken() const {
        QTextDocument *doc = log()->document();
        if (cache_.revision == doc->revision())
            return cache_;
        cache_ = Spoken{doc->revision(), {}, {}, {}};
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            if (b != doc->begin())
                cache_.text += u'\n';
            cache_.starts.push_back(int(cache_.text.size()));
            // The blanks held together in a log are plain blanks to a reader.
            const QString line = b.text().replace(QChar::Nbsp, u' ');
            const QString said = log()->spokenLine(b);
            // The line's own characters stand first, as far as the spoken line keeps them.
            int kept = 0;
            while (kept < line.size() && kept < said.size() && line[kept] == said[kept])
                ++kept;
            cache_.kept.push_back(kept);
            cache_.text += said;
        }
        return cache_;
    }

    int toSpoken(int position) const {
        const Spoken &s = spoken();
        const QTextBlock b = log()->document()->findBlock(position);
        if (!b.isValid() || size_t(b.blockNumber()) >= s.starts.size())
            return int(s.text.size());
        const size_t i = size_t(b.blockNumber());
        return s.starts[i] + std::min(position - b.position(), s.kept[i]);
    }

    int toDocument(int offset) const {
        const Spoken &s = spoken();
        if (s.starts.empty())
            return 0;
        const auto it = std::upper_bound(s.starts.begin(), s.starts.end(), offset);
        const size_t i = it == s.starts.begin() ? 0 : size_t(it - s.starts.begin()) - 1;
        const QTextBlock b = log()->document()->findBlockByNumber(int(i));
        const int column = std::max(0, offset - s.starts[i]);
        // A place in the words added to a line stands for the end of that line.
        return b.position() + (column <= s.kept[i] ? column : b.length() - 1);
    }

    mutable Spoken cache_;
};

} // namespace

SpokenText::SpokenText(QWidget *parent) : QTextEdit(parent) {
    registerAccessible<SpokenText, SpokenTextAccessible>();
    setReadOnly(true);
}

QString SpokenText::spokenLine(const QTextBlock &block) const {
    const QString words = block.blockFormat().stringProperty(kWordsProperty);
    return words.isEmpty() ? block.text().replace(QChar::Nbsp, u' ') : words;
}

} // namespace vx
