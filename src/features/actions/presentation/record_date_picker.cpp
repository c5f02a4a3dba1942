/*
 * Opens the shared date picker at the caller's date within fixed limits and returns its optional
 * result unchanged, so an empty result stays empty.
 */
#include "features/actions/presentation/record_date_picker.h"

#include "shared/widgets/corvane_date_picker.h"

namespace corvane::actions {

QCoro::Task<std::optional<QDate>> pickRecordDate(QWidget* parent, QDate initial) {
    CorvaneDatePickerOptions options;
    options.firstDate = QDate(2020, 1, 1);
    options.lastDate = QDate(2045, 1, 1);
    options.initialDate = initial;
    const std::optional<QDate> chosen = co_await showCorvaneDatePicker(parent, options);
    co_return chosen;
}

} // namespace corvane::actions
