#pragma once

#include <QScrollArea>

namespace corvane {

// A table wider than its page scrolls sideways inside the page: the content takes the area's
// width, never less than its own minimum width, and past that the sideways bar shows. The area
// is as high as its content (and the bar, when shown), so the page around it keeps the up and
// down scrolling and the wheel.
class SidewaysScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit SidewaysScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The room the content is given changed: a table laying out its columns to it listens.
    void viewportWidthChanged(int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int contentHeight() const;
    void followContentHeight();
};

} // namespace corvane
