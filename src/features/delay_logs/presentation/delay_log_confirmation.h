#pragma once

// The delay log's confirmation before a record is deleted.

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane::delay_logs {

// A modal dialog "confirmDeleteRecordDialog" with the title, the message, a "Cancel" text button
// and a red filled button with a delete icon and `confirmLabel`. True only for the red button;
// closing the dialog any other way counts as no.
QCoro::Task<bool> confirmDeleteRecord(QWidget* context, QString confirmLabel, QString message, QString title);

} // namespace corvane::delay_logs
