/*
 * Builds the whole report in one pass: it checks the records' media, chooses a mode from the title
 * and records, lets that mode's builder produce the body, and renders header and body as one
 * section with a footer on its pages. The parameters are taken by value, so the coroutine owns
 * them and can drop closed records from its own list.
 */
#include "features/actions/presentation/pdf/action_register_pdf.h"

#include "core/pdf/pdf_document.h"
#include "core/pdf/pdf_flex.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/presentation/pdf/action_pdf_blocks.h"
#include "features/actions/presentation/pdf/action_pdf_defaults.h"
#include "features/actions/presentation/pdf/action_pdf_pictures.h"
#include "features/actions/presentation/pdf/action_register_pdf_body.h"
#include "features/actions/presentation/pdf/action_register_pdf_frame.h"
#include "features/actions/presentation/pdf/site_survey_pdf_body.h"
#include "features/actions/presentation/pdf/snag_list_pdf/snag_list_pdf_body.h"

#include <algorithm>

namespace corvane::actions {

// The tests run in order, so snag wins over site survey: a report titled "Site survey" whose
// records are all snags is a snag list.
ActionRegisterPdfMode actionRegisterPdfMode(const QString& title, const QList<ProjectActionItem>& reportRecords) {
    const QString lowered = title.toLower();
    const auto every = [&](bool (*test)(const ProjectActionItem&)) {
        // std::all_of is true for an empty range, so without the first test an empty report would
        // always count as a snag list.
        return !reportRecords.isEmpty() && std::all_of(reportRecords.begin(), reportRecords.end(), test);
    };
    if (lowered.contains(QStringLiteral("snag")) || every(isSnagItem)) {
        return ActionRegisterPdfMode::Snag;
    }
    if (lowered.contains(QStringLiteral("site survey")) || every(isSiteSurveyItem)) {
        return ActionRegisterPdfMode::SiteSurvey;
    }
    return ActionRegisterPdfMode::Register;
}

QCoro::Task<QByteArray> buildActionRegisterPdf(programme::ProgrammeTitleDefaults defaults, QList<ProjectActionItem> contextRecords,
                                               QList<ProjectActionItem> reportRecords, projects::Project project, QString title,
                                               bool clientReview, QDate today) {
    ProjectActionItemsRepository::requireResolvedActionMedia(reportRecords + contextRecords);
    // A named object, so that it lives until the function ends, past document.build(); a temporary
    // would be gone after this line.
    const ActionPdfPictureScope pictures;
    const std::optional<QImage> logo = resolveActionLogo(defaults);
    // Chosen before closed records are removed. With an open snag, a closed RFI and a neutral
    // title the mode is Register; chosen after the removal, only the snag would be left and the
    // mode would turn to Snag.
    const ActionRegisterPdfMode mode = actionRegisterPdfMode(title, reportRecords);
    if (clientReview && mode != ActionRegisterPdfMode::Snag) {
        reportRecords.removeIf([](const ProjectActionItem& item) { return item.isClosed(); });
    }

    pdf::Nodes body{actionRegisterPdfHeader(title, project, logo, today), pdf::spacer(10)};
    pdf::Nodes report;
    switch (mode) {
    case ActionRegisterPdfMode::Snag:
        report = actionPdfSnagListBody(reportRecords, contextRecords, today);
        break;
    case ActionRegisterPdfMode::SiteSurvey:
        report = actionPdfSiteSurveyBody(reportRecords, contextRecords);
        break;
    case ActionRegisterPdfMode::Register:
        // In a client review the closed records are already gone from the list, and the flag
        // leaves out their section as well.
        report = actionRegisterPdfBody(reportRecords, contextRecords, !clientReview, today);
        break;
    }
    body.insert(body.end(), std::make_move_iterator(report.begin()), std::make_move_iterator(report.end()));

    pdf::FlowSection section;
    section.format = pdf::PageFormat::a4().landscape().withMargins(22);
    section.footer = [](const pdf::PageInfo& page) { return actionRegisterPdfFooter(page); };
    section.body = std::move(body);
    pdf::Document document(title);
    document.addSection(std::move(section));
    const QByteArray bytes = document.build();
    co_return bytes;
}

QCoro::Task<QByteArray> buildActionRegisterPdf(programme::ProgrammeTitleDefaults defaults, QList<ProjectActionItem> contextRecords,
                                               QList<ProjectActionItem> reportRecords, projects::Project project, QString title,
                                               bool clientReview) {
    // Read once, so the issue date and the overdue tests share one day even if the build runs past
    // midnight.
    const QDate today = Clock::instance().today();
    co_return co_await buildActionRegisterPdf(std::move(defaults), std::move(contextRecords), std::move(reportRecords),
                                              std::move(project), std::move(title), clientReview, today);
}

} // namespace corvane::actions
