/*
 * Builds input for the print sheet's tests in memory: programme tasks from a name and optional
 * dates, and the bytes of a real PNG.
 */
#pragma once

#include "features/programme/presentation/print_sheet/programme_print_sheet_state.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace corvane::testing {

// The name doubles as the id, so two rows with one name share an id. A missing date leaves that
// field as the task was constructed.
inline programme::ProgrammeTask printRow(const QString& name, std::optional<QDate> start, std::optional<QDate> end,
                                         std::optional<QString> section = {}) {
    programme::ProgrammeTask task;
    task.id = name;
    task.taskName = name;
    task.taskType = QStringLiteral("task");
    task.summarySection = section;
    if (start) {
        task.startDate = DateTime::fromDate(*start);
    }
    if (end) {
        task.endDate = DateTime::fromDate(*end);
    }
    return task;
}

// A small PNG, as a picked logo file would hold.
inline QByteArray pngLogo() {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(QColor(0x22, 0x88, 0xCC));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace corvane::testing
