#pragma once

// The red, amber, green or grey a design record's status chip and tint are drawn in.

#include "features/design/domain/design_record.h"

#include "core/time/date_time.h"

#include <QString>
#include <QtGlobal>

namespace corvane::design {

struct DesignRag {
    // Opaque ARGB, as QColor::fromRgba reads it.
    quint32 colour = 0;
    QString text;

    friend bool operator==(const DesignRag&, const DesignRag&) = default;
};

inline constexpr quint32 kDesignRagGrey = 0xFF64748B;
inline constexpr quint32 kDesignRagGreen = 0xFF087F4F;
inline constexpr quint32 kDesignRagAmber = 0xFF946000;
inline constexpr quint32 kDesignRagRed = 0xFFB42332;

// N/A grey whatever the date; complete, approved and issued green; revise, withdrawn and records
// due before today's local day red ("· Overdue" added unless withdrawn); the rest amber.
DesignRag designRecordRag(const DesignRecord& record, const DateTime& now);

} // namespace corvane::design
