#pragma once
// A bar chart of a few labelled bars, each in its own colour with its value written over it.
// The bars are the model the chart paints; readers take them back with bars().

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class BarChart : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        QString label;
        int value = 0;
        QColor color;
        bool operator==(const Bar&) const = default;
    };

    explicit BarChart(QWidget* parent = nullptr);

    QString title() const { return title_; }
    void setTitle(const QString& title);
    const QList<Bar>& bars() const { return bars_; }
    void setBars(const QList<Bar>& bars);

    QSize sizeHint() const override { return QSize(500, 220); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QList<Bar> bars_;
};
