/*
 * Shows a note with a record count, one row per drawing and an add button, and passes the clicks
 * to the commands it was given. Each constructor fills its own optional member, leaves the other
 * empty and then calls the shared build(). The widget is built once and does not follow later
 * changes, so a changed list of drawings needs a new widget.
 */
#include "features/actions/presentation/section_overview_placeholder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::actions {

namespace {

QPushButton* overviewDrawingButton(const QString& objectName, const QString& label, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(objectName);
    button->setProperty("buttonKind", QStringLiteral("outlined"));
    return button;
}

} // namespace

// The inputs are moved into the member first, so the count and the drawings must be read from
// there and not from the emptied parameter. Twelve records give "12 snags".
SectionOverviewPlaceholder::SectionOverviewPlaceholder(DesktopSnagOverviewInputs inputs, QWidget* parent)
    : QWidget(parent), m_snag(std::move(inputs)) {
    build(QStringLiteral("Snag overview (snag lists and close-out) is not built yet: %1 snags. Project drawings:")
              .arg(m_snag->records.size()),
          m_snag->drawings);
}

SectionOverviewPlaceholder::SectionOverviewPlaceholder(DesktopSiteSurveyOverviewInputs inputs, QWidget* parent)
    : QWidget(parent), m_siteSurvey(std::move(inputs)) {
    build(QStringLiteral("Site survey overview (reports and plan locations) is not built yet: %1 survey records. "
                         "Site Survey drawings:")
              .arg(m_siteSurvey->records.size()),
          m_siteSurvey->drawings);
}

// Installs the widget's layout, so it may run only once per object: Qt refuses a second layout on
// a widget that already has one.
void SectionOverviewPlaceholder::build(const QString& note, const OverviewDrawingCommands& drawings) {
    setObjectName(QStringLiteral("sectionOverviewPlaceholder"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(note, this);
    text->setObjectName(QStringLiteral("projectActionsOverviewPlaceholder"));
    text->setWordWrap(true);
    column->addWidget(text);
    for (const ProjectActionItem& drawing : drawings.drawings) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("overviewDrawing"));
        // Lets a row be matched to its drawing without parsing the title.
        row->setProperty("drawingId", drawing.id);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* title = new QLabel(drawing.displayReference() + QStringLiteral("  ") + drawing.title, row);
        title->setObjectName(QStringLiteral("overviewDrawingTitle"));
        line->addWidget(title, 1);
        auto* rename = overviewDrawingButton(QStringLiteral("overviewRenameDrawing"), QStringLiteral("Rename"), row);
        auto* remove = overviewDrawingButton(QStringLiteral("overviewDeleteDrawing"), QStringLiteral("Delete"), row);
        // The lambdas copy the command and the drawing, so they do not depend on the loop's
        // references after build() returns. The command's answer is not used, as no dialog here
        // has to follow the result.
        connect(rename, &QPushButton::clicked, this, [onRename = drawings.onRename, drawing] { onRename(drawing); });
        connect(remove, &QPushButton::clicked, this, [onDelete = drawings.onDelete, drawing] { onDelete(drawing); });
        line->addWidget(rename);
        line->addWidget(remove);
        column->addWidget(row);
    }
    auto* add = overviewDrawingButton(QStringLiteral("overviewAddDrawing"), QStringLiteral("Add drawing"), this);
    connect(add, &QPushButton::clicked, this, [onAdd = drawings.onAdd] { onAdd(); });
    // The alignment keeps the button at its natural width; without it the column would stretch it
    // across.
    column->addWidget(add, 0, Qt::AlignLeft);
}

} // namespace corvane::actions
