#pragma once

#include <QBoxLayout>
#include <QWidget>

namespace corvane {

// A row of widgets that stands side by side from `rowWidth` of its own width and one under
// another below it. Its own width, not the page's, decides: the same row sits in a full-width
// page, beside a sidebar or in a card.
//
//     auto* row = new WidthSwitchedRow(600);
//     row->box()->addWidget(comment, 3);
//     row->box()->addWidget(decision, 1, Qt::AlignTop);
class WidthSwitchedRow : public QWidget {
public:
    explicit WidthSwitchedRow(int rowWidth, QWidget* parent = nullptr);

    QBoxLayout* box() const { return m_box; }
    int rowWidth() const { return m_rowWidth; }
    bool isSideBySide() const { return m_box->direction() == QBoxLayout::LeftToRight; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_rowWidth;
    QBoxLayout* m_box;
};

} // namespace corvane
