#pragma once

// The small display pieces the dashboard's summary panels share: the metric tile and its badges.

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace corvane::dashboard {

// A 38-pixel rounded square tinted with `colour`, holding a 20-pixel glyph in that colour.
class PortfolioMetricIcon : public QWidget {
    Q_OBJECT

public:
    PortfolioMetricIcon(const QString& glyph, const QColor& colour, QWidget* parent = nullptr);
};

// A 36-pixel rounded square with a gradient of `accent`, holding a 20-pixel glyph in it: the
// leading badge of every card title of the hero.
class CardTitleIcon : public QWidget {
    Q_OBJECT

public:
    CardTitleIcon(const QString& glyph, const QColor& accent, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_accent;
};

// A 28-pixel amber circle with a check mark: the badge of a "Nothing due" box of tender returns.
class PortfolioClearIcon : public QWidget {
    Q_OBJECT

public:
    explicit PortfolioClearIcon(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One figure of a summary panel. Compact: a dot in the colour and the label on one line, the value
// below in large heavy type, on a card tinted with the colour. Card style: the icon badge, then
// the label above the value, at least 86 pixels high.
class PortfolioSummaryMetric : public QWidget {
    Q_OBJECT

public:
    struct Fields {
        QString label;
        QString value;
        QColor colour;
        std::optional<QString> icon;
        bool cardStyle = false;
    };

    explicit PortfolioSummaryMetric(Fields fields, QWidget* parent = nullptr);

    QString label() const { return m_fields.label; }
    QString value() const { return m_fields.value; }
    QColor colour() const { return m_fields.colour; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kValuePoints = 17;
    static constexpr int kSmallestValuePoints = 10;

    void elide();
    QString valueStyle(int points) const;

    Fields m_fields;
    QLabel* m_label = nullptr;
    QLabel* m_value = nullptr;
};

// The financial overview's tiles, in rows of three where each tile has room for its title and
// figure, else of two or one: a tile narrower than kTileLeast cuts its words and figures.
class PortfolioTileGrid : public QWidget {
public:
    static constexpr int kTileLeast = 135;
    static constexpr int kGap = 10;

    explicit PortfolioTileGrid(QList<QWidget*> tiles, QWidget* parent = nullptr);

    static int columnsFor(int width);
    int columns() const { return columnsFor(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    // Each row's height at `width`, the tiles in order.
    QList<int> rowHeights(int width) const;

    QList<QWidget*> m_tiles;
};

} // namespace corvane::dashboard
