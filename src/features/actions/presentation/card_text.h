#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

// A text of the register's cards: wrapped at word boundaries, cut after a number of lines with an
// ellipsis, and drawn in the portal theme's title or body colour (read when painted, so the
// text follows the theme it is shown in) or in a fixed colour.
namespace corvane::actions {

class CardText : public QWidget {
    Q_OBJECT

public:
    enum class Tone { Title, Body };

    struct Style {
        int pixelSize = 13;
        int weight = QFont::Normal;
        // 0: as many lines as the text needs.
        int maxLines = 0;
        Tone tone = Tone::Body;
        // Replaces the tone's colour.
        std::optional<QColor> colour;
        // The light theme's colours whatever the theme around it.
        bool forceLight = false;
    };

    CardText(const QString& text, Style style, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // The colour the text is drawn in now.
    QColor colour() const;
    void setColour(const QColor& colour);
    // The lines as drawn at the current width, the last one cut with "…" when the text is longer.
    QStringList shownLines() const;
    bool isCut() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Layout {
        QStringList lines;
        bool cut = false;
    };
    Layout layoutFor(int width) const;
    QFont textFont() const;

    QString m_text;
    Style m_style;
};

} // namespace corvane::actions
