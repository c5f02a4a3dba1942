#pragma once

#include "features/mobile/presentation/mobile_capture_sheet_controller.h"
#include "features/variations/data/variation_resource_estimate.h"

#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace corvane::mobile {

// A number typed for a resource line: commas dropped, the rest trimmed, else 0.
double mobileResourceNumber(const QString& text);
// A stored number as a line shows it: whole numbers without a decimal point, others shortest.
QString mobileResourceNumberText(double value);
// The lines and notes of a stored estimate (the items' own notes are not carried).
MobileVariationResourceLines
mobileResourceLinesFromEstimate(const variations::VariationResourceEstimate& estimate);
// "<n> resource line(s) · internal only", or the prompt when there are none.
QString mobileResourcesSummary(const MobileVariationResourceLines& lines);

// "Resources (optional)": a panel, expanded when first shown, over the caller's lines and notes;
// adding or removing a line redraws it and calls `changed`. Typing changes only the line.
class MobileVariationResourcesEditor : public QWidget {
    Q_OBJECT

public:
    MobileVariationResourcesEditor(MobileVariationResourceLines* lines, std::function<void()> changed,
                                   QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    void add(variations::VariationResourceType type);
    QLabel* summaryLabel() const { return m_summary; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    QWidget* lineCard(QList<MobileVariationResourceDraft>* list, qsizetype index, QWidget* parent);

    MobileVariationResourceLines* m_lines;
    std::function<void()> m_changed;
    bool m_expanded = true;
    QLabel* m_summary = nullptr;
    QLabel* m_arrow = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
};

} // namespace corvane::mobile
