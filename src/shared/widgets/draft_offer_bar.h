#pragma once

#include "core/time/date_time.h"

#include <QFrame>
#include <QString>

#include <functional>

namespace corvane {

// The line a form shows when it opens over a draft kept on the device: "Unsaved text from
// 18 Dec 03:10 was kept on this device." with "Restore" and "Discard". Either button hides the
// bar. Named "draftOffer"; its parts "draftOfferText", "draftRestore", "draftDiscard".
class DraftOfferBar : public QFrame {
    Q_OBJECT

public:
    DraftOfferBar(const DateTime& keptAt, std::function<void()> restore, std::function<void()> discard,
                  QWidget* parent = nullptr);

    // "Unsaved text from 18 Dec 03:10 was kept on this device." in local time; without a known
    // time "Unsaved text was kept on this device."
    static QString offerText(const DateTime& keptAt);
};

} // namespace corvane
