#pragma once

#include "core/pdf/pdf_node.h"
#include "features/programme/domain/programme_task.h"

#include <QList>
#include <QString>

#include <vector>

// The rows of one programme page: table cells, section tints, day shading, bars, today line,
// dependency connectors and, over everything, the shut-down blocks.
namespace corvane::reports {

struct ProgrammePdfDocumentFigures;

enum class ProgrammePdfColumnKind { name, start, duration, finish, plannedProgress, actualProgress };

struct ProgrammePdfColumn {
    ProgrammePdfColumnKind kind;
    QString heading;
    double width = 0;
};

// The shown table columns, in order; the name column always.
std::vector<ProgrammePdfColumn> programmePdfColumns(const ProgrammePdfDocumentFigures& figures);
QString programmePdfCellText(ProgrammePdfColumnKind kind, const programme::ProgrammeTask& task, const QDate& today);

pdf::NodePtr programmePdfRowsBlock(const QList<programme::ProgrammeTask>& pageRows,
                                   const ProgrammePdfDocumentFigures& figures);

} // namespace corvane::reports
