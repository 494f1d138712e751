#pragma once

#include <QAbstractTextDocumentLayout>
#include <QTextFormat>

class QTextEdit;

namespace vx {

// The character property that marks a log line's pieces; its value alternates from piece to
// piece, so two pieces side by side stay apart in the document.
inline constexpr int kLogPiece = QTextFormat::UserProperty + 1;

// A document layout for answer logs whose lines are made of pieces (a field's text with its unit):
// a long line wraps only between two pieces, never at a blank inside one. The document keeps
// its text as it is, plain blanks and all, for copying and for screen readers: only the choice
// of where lines break differs from Qt's own layout. Lines are laid out the way the blocks ask
// (left, centred or right) with no other block or frame features, which an answer log has none
// of. Text without the mark wraps as usual.
class PieceLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
public:
    explicit PieceLayout(QTextDocument *document);

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return size_; }
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // Lays out one block with its top at `top`; returns its height.
    qreal layoutBlock(QTextBlock block, qreal top);
    // The first block whose bottom lies below `y`.
    QTextBlock blockAt(qreal y) const;
    qreal lineWidth() const;

    QSizeF size_;
};

// Gives an answer log the piece layout (see appendLogLine with pieces).
void keepPiecesTogether(QTextEdit *log);

} // namespace vx
