#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// Small rounded tags of the register: a text on a light tint of its colour.
namespace corvane::actions {

// Tinted with `colour` (fill about 10 %, border about 28 %), the text in small bold type: black
// with `darkText` (for always-white cards), else the theme's title colour.
class SmallPill : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text CONSTANT)

public:
    SmallPill(const QString& text, const QColor& colour, bool darkText = false, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    QColor colour() const { return m_colour; }
    QColor textColour() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont pillFont() const;

    QString m_text;
    QColor m_colour;
    bool m_darkText;
};

// The category text in the category's colour. Named "categoryPill".
class CategoryPill : public SmallPill {
    Q_OBJECT

public:
    explicit CategoryPill(const QString& category, QWidget* parent = nullptr);
};

} // namespace corvane::actions
