#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QList>

#include <optional>

namespace corvane::programme {

// One pastel: a 48 px square of the colour; the current colour carries the accent border and a
// check. Named "summary-pastel-<argb hex>".
class SummaryPastelSwatch : public QAbstractButton {
    Q_OBJECT

public:
    SummaryPastelSwatch(quint32 colour, bool selected, QWidget* parent = nullptr);

    quint32 colour() const { return m_colour; }
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 m_colour;
    bool m_selected;
};

// "Summary colour": the twelve pastels, the one equal to the current colour selected; a swatch
// answers its colour, "Cancel" nothing.
class SummaryPastelDialog : public QDialog {
    Q_OBJECT

public:
    explicit SummaryPastelDialog(quint32 currentColour, QWidget* parent = nullptr);

    const std::optional<quint32>& answer() const { return m_answer; }
    QList<SummaryPastelSwatch*> swatches() const { return m_swatches; }

private:
    std::optional<quint32> m_answer;
    QList<SummaryPastelSwatch*> m_swatches;
};

} // namespace corvane::programme
