#pragma once

#include "features/cvr/presentation/cvr_page_texts.h"

#include <QList>
#include <QWidget>

class QLabel;

namespace corvane::cvr {

// The eight metric tiles of the loaded CVR page, in a grid whose columns follow its width.
class CvrMetricGrid : public QWidget {
    Q_OBJECT

public:
    explicit CvrMetricGrid(QWidget* parent = nullptr);

    void display(const QList<CvrMetric>& metrics);
    int columns() const { return cvrMetricColumns(width()); }
    int tileHeight() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Tile {
        QWidget* card = nullptr;
        QLabel* badge = nullptr;
        QLabel* label = nullptr;
        QLabel* dot = nullptr;
        QLabel* value = nullptr;
    };
    void placeTiles();
    void fitValue(const Tile& tile) const;

    QList<Tile> m_tiles;
};

} // namespace corvane::cvr
