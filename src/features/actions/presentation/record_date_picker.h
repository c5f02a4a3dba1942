#pragma once

#include <QDate>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace corvane::actions {

// The site records page's date chooser (quick-add due date, record editor, diary day): the app's
// date picker at `initial`, from 1 January 2020 to 1 January 2045. None when dismissed.
QCoro::Task<std::optional<QDate>> pickRecordDate(QWidget* parent, QDate initial);

} // namespace corvane::actions
