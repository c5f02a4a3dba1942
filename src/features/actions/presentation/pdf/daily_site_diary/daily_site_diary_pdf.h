#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::actions {

struct DailySiteDiaryPdfOptions {
    bool includePhotos = true;
    // Without them the workspace's stored defaults are read through `client` (the built-in ones
    // when there is no client).
    std::optional<programme::ProgrammeTitleDefaults> pdfDefaults;
    backend::SupabaseClient* client = nullptr;
};

// Daily site diary records as a diary: one panel per day with its answers, authors, times and
// first three photos, two short days to an A4 page, then dated photo evidence pages for the rest
// of each day's photos. A day too tall for its page goes on to a further page under the same
// header. With photos, throws the repository's unresolved-media error before anything is built
// when a record still holds a stored photo reference.
QCoro::Task<QByteArray> buildProjectDailySiteDiaryPdf(QList<ProjectActionItem> diaryRecords, projects::Project project, QString title,
                                                      DailySiteDiaryPdfOptions options = {});

} // namespace corvane::actions
