#include "drills/answerlog.h"

#include "shell/accessible.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace vx {

namespace {

int verdictOf(const QTextBlock &block) {
    return block.blockFormat().intProperty(AnswerLog::kVerdictProperty);
}

// The log as a reader is told it: every block a line of its own, the verdict added in words.
// Qt's own text interface would tell the document alone, where only colour says right or wrong.
class AnswerLogAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AnswerLogAccessible(AnswerLog *log)
        : QAccessibleWidget(log, QAccessible::EditableText) {}

    AnswerLog *log() const { return static_cast<AnswerLog *>(widget()); }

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
            // The blanks held together in the log are plain blanks to a reader.
            const QString line = b.text().replace(QChar::Nbsp, u' ');
            const QString said = AnswerLog::spokenLine(line, verdictOf(b));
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

QAccessibleInterface *answerLogFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("vx::AnswerLog"))
        return new AnswerLogAccessible(static_cast<AnswerLog *>(object));
    return nullptr;
}

} // namespace

AnswerLog::AnswerLog(QWidget *parent) : QTextEdit(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(answerLogFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setReadOnly(true);
    // The keyboard moves a caret through the lines, which readers follow; it is not drawn, so
    // the log looks as it always did.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setCursorWidth(0);
    verticalScrollBar()->setAccessibleName(QStringLiteral("Válaszok táblája"));
    horizontalScrollBar()->setAccessibleName(QStringLiteral("Válaszok táblája"));
}

QString AnswerLog::spokenLine(const QString &line, int verdict) {
    // The empty line a conversion log starts with has nothing to say.
    if (!(verdict & (Right | Wrong)) || line.trimmed().isEmpty())
        return line;
    // The late mark is said in words, and the blanks that end a conversion line are not said.
    QString said = line;
    while (said.endsWith(u' ') || ((verdict & LateFlag) && said.endsWith(u'^')))
        said.chop(1);
    said += (verdict & Right) ? QStringLiteral(", jó válasz") : QStringLiteral(", rossz válasz");
    if (verdict & LateFlag)
        said += QStringLiteral(", időn túl");
    return said;
}

} // namespace vx
