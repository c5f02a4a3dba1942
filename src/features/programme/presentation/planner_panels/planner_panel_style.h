#pragma once

#include <QLabel>
#include <QString>

// Small pieces the planner's panels share: colours as style sheet text, dots and one-line labels
// that end in an ellipsis.
namespace corvane::programme::panel_style {

// "rgba(r, g, b, a)" of an ARGB colour at the given opacity (its own alpha replaced).
QString cssColour(quint32 argb, double opacity = 1.0);

// A filled circle `size` px across.
QLabel* dot(quint32 colour, int size, QWidget* parent);

// A one-line label that keeps its whole text but paints it cut with an ellipsis when too long.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    // What is painted at the current width.
    QString shownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

ElidedLabel* elidedLabel(const QString& text, QWidget* parent);

} // namespace corvane::programme::panel_style
