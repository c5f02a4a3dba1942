/*
 * Lays out the header and the project rows of a breakdown table so that their columns line up
 * without a shared grid. Both start from the same row layout, give the project name the same flex
 * and take the remaining flexes from the same kind of column list, so header and rows must be
 * given equal columns. A row reads its texts once from the project data and afterwards only
 * reports input: a release on it runs the tap callback, and a click on the stage button, where
 * there is one, runs the other.
 */
#include "features/dashboard/presentation/project_controls/feature_breakdown_rows.h"

#include "features/dashboard/presentation/project_controls/breakdown_table_views.h"
#include "features/dashboard/presentation/rows/row_text.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace corvane::dashboard {

namespace {

// Shared by header and rows, so the name column changes in both together. With two columns of flex
// 2 and 1, the name gets 3 of 6 parts, half of the width the flexes share.
constexpr int kBreakdownProjectFlex = 3;
constexpr int kBreakdownChevronWidth = 28;
const QColor kBreakdownStageAccent(0x6C, 0x63, 0xFF);

// The side margins and the spacing decide where the columns fall; the header changes only the top
// and bottom values.
QHBoxLayout* breakdownRowLayout(QWidget* owner) {
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(22, 12, 14, 12);
    layout->setSpacing(12);
    return layout;
}

// The stage label under an edit icon, wrapped to two lines, as one flat button.
class BreakdownStageButton : public QPushButton {
public:
    // Icon and label are child widgets in a layout because a push button's own text does not wrap.
    // The button therefore has no text of its own, and the accessible name has to be set by hand.
    BreakdownStageButton(const QString& label, QWidget* parent) : QPushButton(parent) {
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(label);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; padding: 2px; }"
                                     "QPushButton:hover { background: rgba(108, 99, 255, 20); border-radius: 6px; }"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->setSpacing(6);
        auto* icon = new QLabel(this);
        icon->setPixmap(glyphPixmap(QStringLiteral("\u270E"), kBreakdownStageAccent, 16));
        layout->addWidget(icon, 0, Qt::AlignTop);
        m_text = new RowText(label, {.pixelSize = 12, .weight = 800, .maxLines = 2, .colour = kBreakdownStageAccent}, this);
        m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(m_text, 1);
        // Without this the children would be the widgets under the pointer; now hover, press and
        // release all belong to the button.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // The base class would measure the button's own text and icon, which are empty; the layout
    // knows the height of the wrapped label.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

private:
    RowText* m_text = nullptr;
};

} // namespace

FeatureBreakdownHeader::FeatureBreakdownHeader(const QList<FeatureBreakdownColumn>& columns, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("featureBreakdownHeader"));
    QHBoxLayout* layout = breakdownRowLayout(this);
    // 22 and 14 must stay equal to breakdownRowLayout()'s sides, or the header cells shift against
    // the rows.
    layout->setContentsMargins(22, 10, 14, 10);
    layout->addWidget(breakdownHeaderCell(QStringLiteral("Project"), this), kBreakdownProjectFlex);
    for (const FeatureBreakdownColumn& column : columns) {
        layout->addWidget(breakdownHeaderCell(column.label, this), column.flex);
    }
    layout->addSpacing(kBreakdownChevronWidth);
}

// `row` is read here and not kept, so changed project data needs a new widget. An empty
// `onChangeStage` leaves every cell as text and stageButton() null.
FeatureBreakdownRow::FeatureBreakdownRow(const DashboardFeatureProjectRow& row, const QList<FeatureBreakdownColumn>& columns,
                                         std::function<void()> onTap, std::function<void(QWidget* row)> onChangeStage,
                                         QWidget* parent)
    : QWidget(parent), m_projectId(row.project.id), m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("featureBreakdownRow-") + row.project.id);
    setAccessibleName(row.project.projectName);
    setCursor(Qt::PointingHandCursor);
    QHBoxLayout* layout = breakdownRowLayout(this);
    auto* name = new RowText(row.project.projectName, {.pixelSize = 14, .weight = 900, .maxLines = 1, .colour = QColor(0x10, 0x18, 0x28)}, this);
    name->setObjectName(QStringLiteral("featureBreakdownProjectName"));
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(name, kBreakdownProjectFlex);
    for (const FeatureBreakdownColumn& column : columns) {
        const QString value = column.value(row);
        m_cellTexts.append(value);
        QWidget* cell = nullptr;
        // The column is recognised by its label text; a renamed label would quietly give a plain
        // cell instead of the button.
        if (onChangeStage && column.label == QLatin1String("Current stage")) {
            auto* button = new BreakdownStageButton(value, this);
            button->setObjectName(QStringLiteral("defects-stage-") + row.project.id);
            // Hands over the row, not the button, as the widget the change belongs to.
            QObject::connect(button, &QPushButton::clicked, this, [this, onChangeStage] { onChangeStage(this); });
            m_stageButton = button;
            cell = button;
        } else {
            auto* text = new RowText(value, {.pixelSize = 12, .weight = 900, .maxLines = column.lineLimit, .colour = QColor(0x34, 0x40, 0x54)}, this);
            text->setObjectName(QStringLiteral("featureBreakdownCell"));
            text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            cell = text;
        }
        // Only the vertical alignment is given, so the cell still fills its column's width.
        layout->addWidget(cell, column.flex, Qt::AlignVCenter);
    }
    auto* chevron = new QLabel(this);
    chevron->setFixedWidth(kBreakdownChevronWidth);
    chevron->setAlignment(Qt::AlignCenter);
    chevron->setPixmap(glyphPixmap(QStringLiteral("\u203A"), QColor(0x98, 0xA2, 0xB3), 18));
    layout->addWidget(chevron);
}

void FeatureBreakdownRow::mousePressEvent(QMouseEvent* event) {
    // Taken, so that the release comes back here.
    event->accept();
}

// Pressing and then releasing outside the row cancels the tap. The stage button handles its own
// left clicks, so they do not also count as taps here.
void FeatureBreakdownRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        // The callback may close the dialog that holds this row, so nothing of the row is touched
        // after it.
        m_onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace corvane::dashboard
