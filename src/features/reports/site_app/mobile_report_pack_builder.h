#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_photo_log.h"
#include "features/projects/domain/project.h"
#include "features/reports/domain/progress_report_pack.h"

#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// The report pack builder of a site visit (or a progress draft): the sheet of PDFs to tick, the
// progress report's questions and preview, the ZIP, the public client link and its dialog.
namespace corvane::reports {

// Opens the builder over `context` once its options are ready (calling `onReady` just before),
// and ends when the sheet and any link dialog are closed.
QCoro::Task<void> showMobileClientReportPackBuilder(QWidget* context, QList<actions::ProjectActionItem> records,
                                                    QList<mobile::MobilePhotoLogEntry> photoEntries,
                                                    projects::Project project, actions::ProjectActionItem report,
                                                    std::function<void()> onReady = {});

using MobileProgressQuestionnaire =
    std::function<QCoro::Task<std::optional<ProgressReportPack>>(QWidget* context, ProgressReportPack pack)>;
// Tests: answers the progress report's questions in place of the questionnaire (empty: the real one).
void setMobileProgressQuestionnaireForTesting(MobileProgressQuestionnaire questionnaire);
// Tests: whether the client-link probe answers yes without asking (none: ask the backend).
void setMobileClientLinkAvailableForTesting(std::optional<bool> available);

// The dialog that shows a created link: "Copy" and "Share / email".
QCoro::Task<void> showMobileClientReportLinkDialog(QWidget* context, QString link, bool copied, QString subject,
                                                   QString message);

} // namespace corvane::reports
