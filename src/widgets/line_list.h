#pragma once
// A read-only list of text lines that are made when they are drawn: it keeps only how many there
// are and asks for the lines on the screen, so a list of hundreds of thousands of lines holds
// no text. A line longer than the list is wide goes on below, so every line is seen whole; the
// scroll bar moves by lines, the last position showing the last lines at the bottom.

#include <QAbstractScrollArea>
#include <QString>

#include <functional>

class QTextLayout;

class LineList : public QAbstractScrollArea {
    Q_OBJECT
public:
    using LineAt = std::function<QString(int row)>;

    explicit LineList(QWidget* parent = nullptr);

    // `count` lines, line `row` made by `lineAt(row)` whenever it is drawn; shown from the first.
    void setLines(int count, LineAt lineAt);
    void clear() { setLines(0, {}); }
    int count() const { return count_; }
    QString line(int row) const { return lineAt_(row); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Lays the line out at the list's width; its height.
    qreal layOut(QTextLayout& layout) const;
    qreal heightOf(int row) const;
    void updateScrollRange();

    int count_ = 0;
    LineAt lineAt_;
};
