#pragma once

// Acting on the status change's dialogs as a user does.

#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace corvane::testing {

// Steps the closed drop-down with the arrow keys to the entry shown as `text`.
inline bool pickStatusChangeEntry(QComboBox* field, const QString& text) {
    const int target = field->findText(text);
    if (target < 0) {
        return false;
    }
    field->setFocus();
    while (field->currentIndex() < target) {
        QTest::keyClick(field, Qt::Key_Down);
    }
    while (field->currentIndex() > target) {
        QTest::keyClick(field, Qt::Key_Up);
    }
    return field->currentIndex() == target;
}

// Presses the date button, checks where the picker opens and picks `date` (none: cancels).
// Returns the day the picker opened on and the range it offered.
struct StatusChangePickerSeen {
    QDate opened;
    QDate first;
    QDate last;
};
// The dialog named `name` on screen under `root`, once it shows: an earlier one may linger hidden
// until its deletion runs.
inline QDialog* shownStatusChangeDialog(QWidget* root, const char* name) {
    QDialog* shown = nullptr;
    waitFor([&] {
        for (QDialog* dialog : root->findChildren<QDialog*>(QString::fromLatin1(name))) {
            if (dialog->isVisible()) {
                shown = dialog;
            }
        }
        return shown != nullptr;
    });
    return shown;
}
inline StatusChangePickerSeen pickStatusChangeDate(QWidget* dialog, QPushButton* button, std::optional<QDate> date) {
    QTest::mouseClick(button, Qt::LeftButton);
    QPointer<QDialog> picker = shownStatusChangeDialog(dialog, "corvaneDatePicker");
    if (!picker) {
        return {};
    }
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    const StatusChangePickerSeen seen{calendar->selectedDate(), calendar->minimumDate(), calendar->maximumDate()};
    if (date) {
        calendar->setSelectedDate(*date);
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
    } else {
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
    }
    waitFor([&] { return !picker || !picker->isVisible(); });
    // The answer reaches the dialog on the next turns of the event loop.
    waitFor([] { return false; }, 60);
    return seen;
}

// A press on the dimmed page beside the dialog's card.
inline void pressBesideStatusChangeCard(QDialog* dialog) {
    QTest::mouseClick(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
}

} // namespace corvane::testing
