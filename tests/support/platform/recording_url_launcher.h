#pragma once

#include "core/platform/url_launch/url_launcher.h"

#include <QList>
#include <QUrl>

namespace corvane::testing {

// Records every address it is asked to open and answers `answer` (opened) without opening any.
class RecordingUrlLauncher final : public UrlLauncher {
public:
    QCoro::Task<bool> open(QUrl url) override {
        opened.append(url);
        co_return answer;
    }

    QList<QUrl> opened;
    bool answer = true;
};

} // namespace corvane::testing
