#include "drills/loglayout.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace vx {

namespace {

// The block's text as the line breaking sees it: a blank inside a piece holds on to its
// neighbours as a no-break space does. Trailing blanks of a piece still allow a break.
QString breakingText(const QTextBlock &block) {
    QString text = block.text();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.charFormat().hasProperty(kLogPiece))
            continue;
        const int start = f.position() - block.position();
        int end = start + f.length();
        while (end > start && text.at(end - 1) == u' ')
            --end;
        for (int i = start; i < end; ++i)
            if (text.at(i) == u' ')
                text[i] = QChar::Nbsp;
    }
    return text;
}

// Whether every line of the laid-out block ends where a piece does (after its trailing blanks).
bool breaksBetweenPieces(const QTextBlock &block, const QTextLayout &layout) {
    std::vector<int> ends; // of the pieces, from the block's start
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.charFormat().hasProperty(kLogPiece))
            ends.push_back(f.position() - block.position() + f.length());
    }
    if (ends.empty())
        return true;
    for (int n = 0; n + 1 < layout.lineCount(); ++n) {
        const QTextLine line = layout.lineAt(n);
        if (!std::binary_search(ends.begin(), ends.end(), line.textStart() + line.textLength()))
            return false;
    }
    return true;
}

// A width no line reaches: the log before its edit box has given it one.
constexpr qreal kUnbounded = 1e7;

} // namespace

PieceLayout::PieceLayout(QTextDocument *document) : QAbstractTextDocumentLayout(document) {}

qreal PieceLayout::lineWidth() const {
    const qreal page = document()->pageSize().width();
    const qreal margins = 2 * document()->documentMargin();
    return page > 0 ? std::max<qreal>(0, page - margins) : kUnbounded;
}

qreal PieceLayout::layoutBlock(QTextBlock block, qreal top) {
    const qreal width = lineWidth();
    QTextLayout *layout = block.layout();
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    // A piece wider than the whole line stays whole: breaking it anywhere would split it.
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(block.textDirection());
    layout->setTextOption(option);
    layout->setFont(document()->defaultFont());

    // Qt's own breaking first: most lines fit, and where a long line's breaks all fall between
    // pieces, holding the pieces together would break it at the same places.
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine())
        line.setLineWidth(width);
    layout->endLayout();
    if (layout->lineCount() > 1 && !breaksBetweenPieces(block, *layout)) {
        // Where the lines break: Qt's own breaking, run on the text with the pieces held
        // together.
        std::vector<qreal> widths; // of each line's text, trailing blanks aside
        QTextLayout probe(breakingText(block), document()->defaultFont());
        probe.setTextOption(option);
        probe.setFormats(block.textFormats());
        probe.beginLayout();
        for (QTextLine line = probe.createLine(); line.isValid(); line = probe.createLine()) {
            line.setLineWidth(width);
            widths.push_back(line.naturalTextWidth());
        }
        probe.endLayout();

        // The block's own layout, which the edit box and screen readers use, broken at the
        // same places: each line is given just the width of its text, so it takes that text
        // and no more.
        layout->beginLayout();
        size_t i = 0;
        for (QTextLine line = layout->createLine(); line.isValid();
             line = layout->createLine(), ++i)
            line.setLineWidth(i < widths.size() ? widths[i] + 0.5 : width);
        layout->endLayout();
    }

    const QTextBlockFormat format = block.blockFormat();
    // Log lines run left to right (they say so): left, centred or right is all there is.
    const Qt::Alignment align = format.alignment();
    const bool centred = align & Qt::AlignHCenter;
    const bool right = align & Qt::AlignRight;
    qreal y = format.topMargin();
    for (int n = 0; n < layout->lineCount(); ++n) {
        QTextLine line = layout->lineAt(n);
        const qreal room = width - line.naturalTextWidth();
        qreal x = 0;
        if (room > 0 && width < kUnbounded) {
            if (centred)
                x = room / 2;
            else if (right)
                x = room;
        }
        line.setPosition(QPointF(x, y));
        y += line.height();
    }
    y += format.bottomMargin();
    layout->setPosition(QPointF(document()->documentMargin(), top));
    block.setLineCount(layout->lineCount());
    return y;
}

void PieceLayout::documentChanged(int from, int charsRemoved, int) {
    QTextDocument *doc = document();
    const QSizeF before = size_;
    QTextBlock block = doc->findBlock(from);
    if (!block.isValid())
        block = doc->begin();
    // A line added below a block starts at that block's end and leaves its text as it was.
    const bool addedBelow = charsRemoved == 0 && block.length() > 1 && block.next().isValid() &&
                            from == block.position() + block.length() - 1 &&
                            block.layout()->lineCount() > 0;
    if (addedBelow)
        block = block.next();
    // Blocks above the change keep their place; the rest is laid out again.
    const QTextBlock previous = block.previous();
    qreal top = previous.isValid() ? blockBoundingRect(previous).bottom() : doc->documentMargin();
    const qreal changedFrom = top;
    for (; block.isValid(); block = block.next())
        top += layoutBlock(block, top);
    const qreal page = doc->pageSize().width();
    size_ = QSizeF(page > 0 ? page : 0, top + doc->documentMargin());
    if (size_ != before)
        emit documentSizeChanged(size_);
    emit update(QRectF(0, changedFrom, std::max(size_.width(), before.width()),
                       std::max(size_.height(), before.height()) - changedFrom));
}

QRectF PieceLayout::blockBoundingRect(const QTextBlock &block) const {
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return QRectF();
    const QTextLine last = layout->lineAt(layout->lineCount() - 1);
    const qreal height = last.y() + last.height() + block.blockFormat().bottomMargin();
    return QRectF(layout->position(), QSizeF(lineWidth(), height));
}

QRectF PieceLayout::frameBoundingRect(QTextFrame *) const {
    return QRectF(QPointF(), size_);
}

QTextBlock PieceLayout::blockAt(qreal y) const {
    // Blocks stand in document order from top to bottom: halve the range.
    const QTextDocument *doc = document();
    int lo = 0, hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (blockBoundingRect(doc->findBlockByNumber(mid)).bottom() <= y)
            lo = mid + 1;
        else
            hi = mid;
    }
    return doc->findBlockByNumber(lo);
}

void PieceLayout::draw(QPainter *painter, const PaintContext &context) {
    const QRectF clip = context.clip;
    painter->setPen(context.palette.color(QPalette::Text));
    for (QTextBlock block = clip.isValid() ? blockAt(clip.top()) : document()->begin();
         block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingRect(block);
        if (clip.isValid() && box.top() > clip.bottom())
            break;
        const int start = block.position(), end = start + block.length();
        QList<QTextLayout::FormatRange> selections;
        for (const Selection &s : context.selections) {
            const int from = std::max(s.cursor.selectionStart(), start);
            const int to = std::min(s.cursor.selectionEnd(), end);
            if (from < to)
                selections.append({from - start, to - from, s.format});
        }
        block.layout()->draw(painter, QPointF(), selections, clip);
        if (context.cursorPosition >= start && context.cursorPosition < end)
            block.layout()->drawCursor(
                painter, QPointF(), context.cursorPosition - start,
                property("cursorWidth").isValid() ? property("cursorWidth").toInt() : 1);
    }
}

int PieceLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const {
    const QTextBlock block = blockAt(point.y());
    const QTextLayout *layout = block.layout();
    if (!block.isValid() || !layout || layout->lineCount() == 0)
        return -1;
    const QPointF inside = point - layout->position();
    QTextLine line = layout->lineAt(layout->lineCount() - 1);
    for (int n = 0; n < layout->lineCount(); ++n)
        if (inside.y() < layout->lineAt(n).y() + layout->lineAt(n).height()) {
            line = layout->lineAt(n);
            break;
        }
    if (accuracy == Qt::ExactHit) {
        const QRectF text(line.x(), line.y(), line.naturalTextWidth(), line.height());
        if (!text.contains(inside))
            return -1;
    }
    return block.position() + line.xToCursor(inside.x());
}

void keepPiecesTogether(QTextEdit *log) {
    // The caret's width is kept by the layout: the new one draws it as the old one did.
    const QVariant cursorWidth = log->document()->documentLayout()->property("cursorWidth");
    auto *layout = new PieceLayout(log->document());
    layout->setProperty("cursorWidth", cursorWidth);
    log->document()->setDocumentLayout(layout);
}

} // namespace vx
