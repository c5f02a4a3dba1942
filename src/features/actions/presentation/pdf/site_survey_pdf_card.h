#pragma once

#include "core/pdf/pdf_node.h"
#include "features/actions/domain/action_pdf_numbering.h"
#include "features/actions/domain/project_action_item.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One survey record in full: its pictures, its plan crop and its notes.
namespace corvane::actions {

struct SiteSurveyEvidenceImage {
    QByteArray jpeg;
    QString caption; // "Survey photo" or "Survey sketch"
};

// The record's photos, then its sketch, each prepared at 1100 × 900 (quality 82); pictures that
// do not prepare are left out.
QList<SiteSurveyEvidenceImage> siteSurveyEvidenceImages(const ProjectActionItem& record);
// 176 pt for at most one picture, 356 pt for two or more.
double siteSurveyEvidencePanelWidth(qsizetype imageCount);

// Up to two pictures side by side and a line for the rest, or "No photo or sketch attached".
pdf::NodePtr actionPdfSiteSurveyEvidencePanel(const QList<SiteSurveyEvidenceImage>& images, double width);
// A 168 pt box: the caption strip over the picture fitted whole.
pdf::NodePtr actionPdfSiteSurveyEvidenceImage(const SiteSurveyEvidenceImage& image);
// The card: evidence panel, the plan panel when the record has a usable plan crop, and the
// details with the record's marker, reference, time, area and notes. Kept whole on one page.
pdf::NodePtr actionPdfSiteSurveyCard(const ProjectActionItem& record, const ActionPdfReportNumberMap& numbers);

} // namespace corvane::actions
