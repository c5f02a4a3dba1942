#pragma once

#include <QColor>

// The colours of the PDF issue log: its pills, and the red of a register that failed to load.
// Kept in one table so the panel and the client issue register read the same values.
namespace corvane::reports::pdf_issue_log_colours {

inline const QColor kIssueStatus{0x16, 0x65, 0x34};
inline const QColor kCurrentIssue{0x03, 0x69, 0xA1};
inline const QColor kSuperseded{0x64, 0x74, 0x8B};
inline const QColor kReportType{0x0F, 0x76, 0x6E};
inline const QColor kReference{0x43, 0x38, 0xCA};
inline const QColor kRevision{0x7C, 0x3A, 0xED};
inline const QColor kPeriod{0x03, 0x69, 0xA1};
inline const QColor kCloudCopy{0x16, 0x65, 0x34};
inline const QColor kWaitingToSync{0xB4, 0x53, 0x09};
inline const QColor kRecreatable{0xB4, 0x53, 0x09};
inline const QColor kFingerprint{0x03, 0x69, 0xA1};
inline const QColor kLoadFailed{0xFF, 0x6B, 0x6B};

} // namespace corvane::reports::pdf_issue_log_colours
