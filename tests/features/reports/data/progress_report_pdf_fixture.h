/*
 * Builds the report fields that the PDF tests turn into packs, from a bare minimum up to one that
 * fills every section. The full set starts from the minimal one and adds to it, so both share the
 * period, reference and weather thresholds. Small builders supply tasks, text items and real PNG
 * bytes for both the fixtures and individual tests. Everything is returned by value, so a test can
 * alter its fields before making a pack without touching another test's. Many expected strings in
 * the tests quote these values word for word, so a change here has to be made there too.
 */
#pragma once

// Packs for the progress report PDF tests: a minimal one with every optional text absent and a
// full one reaching every section, in calendar dates of March 2026.

#include "features/reports/domain/progress_report_pack.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QString>

namespace corvane::reports::testing {

// The name also serves as the id, so two tasks of the same name would share one. The status
// follows the percentage: 100 gives completed, 99 gives in_progress.
inline programme::ProgrammeTask progressPdfTask(const QString& name, const QDate& start, const QDate& end, int progress) {
    programme::ProgrammeTask task;
    task.id = name;
    task.taskName = name;
    task.startDate = DateTime::fromDate(start);
    task.endDate = DateTime::fromDate(end);
    task.progressPercentage = progress;
    task.status = progress >= 100 ? QStringLiteral("completed") : QStringLiteral("in_progress");
    return task;
}

// Encodes a plain picture in memory, giving bytes that an image reader accepts and whose pixel
// size a test can look for in the finished PDF.
inline QByteArray progressPdfPng(int width, int height, QColor colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Period 2 to 15 March 2026; every optional text absent and every list empty.
inline ProgressReportPackFields minimalProgressFields() {
    ProgressReportPackFields fields;
    fields.project.id = QStringLiteral("project-1");
    fields.project.projectName = QStringLiteral("Riverside Court");
    fields.reportStartDate = QDate(2026, 3, 2);
    fields.reportEndDate = QDate(2026, 3, 15);
    // The report is dated the day after the period ends, so a test can tell the two dates apart in
    // the printed text.
    fields.reportDate = DateTime::fromDate(QDate(2026, 3, 16));
    fields.reportReference = QStringLiteral("PR-012");
    fields.revision = QString();
    // The weather cases are written around these limits: 3 mm of rain or a gust of 23 mph already
    // counts, and a minimum of 2 C counts as cold while 4 C does not.
    fields.rainThresholdMm = 3;
    fields.windThresholdMph = 23;
    fields.coldThresholdC = 3;
    return fields;
}

// Works on its own copy and clears only the flags. The lists keep their contents, so a section
// missing from the report was left out by its flag and not for lack of data.
inline ProgressReportPackFields allIncludesOff(ProgressReportPackFields fields) {
    fields.includeProgramme = false;
    fields.includeProgrammeChanges = false;
    fields.includeWeather = false;
    fields.includeVariations = false;
    fields.includeRfis = false;
    fields.includeActions = false;
    fields.includeSiteNotes = false;
    fields.includePhotos = false;
    return fields;
}

inline ProgressReportTextItem progressPdfItem(const QString& reference, const QString& title, std::optional<QDate> due = std::nullopt) {
    ProgressReportTextItem item;
    item.reference = reference;
    item.title = title;
    item.dueDate = due;
    return item;
}

// Every section shown, with tables long enough to run over pages.
inline ProgressReportPackFields fullProgressFields() {
    ProgressReportPackFields fields = minimalProgressFields();
    // The address opens with the project name so that the heading has something to drop; 4 Mill
    // Lane is what remains.
    fields.project.siteAddress = QStringLiteral("Riverside Court - 4 Mill Lane");
    fields.project.projectManagerName = QStringLiteral("Ada Byrne");
    // A placeholder, which the report is expected to leave out instead of printing it as a name.
    fields.project.siteManagerName = QStringLiteral("tbc");
    fields.companyName = QStringLiteral("Northgate Build");
    fields.preparedBy = QStringLiteral("Site Team");
    fields.clientName = QStringLiteral("Riverside Homes");
    fields.revision = QStringLiteral("Rev B");
    fields.executiveSummary = QStringLiteral("Frame complete to level three.\nRoofing starts next week.");
    fields.additionalProjectNotes = QStringLiteral("  Access from Mill Lane only.  ");
    fields.healthSafetyScore = QStringLiteral("3/3/26 Toolbox talk held");
    fields.healthSafetyEntries = {{QDate(2026, 3, 3), QStringLiteral("3/3/26 Toolbox talk held")}};
    fields.siteVisitDates = QStringLiteral("3 and 10 March");
    fields.projectStartDate = QDate(2026, 1, 5);
    // Starts run daily from 20 February to 31 March, each task ending six days after it starts, so
    // tasks fall before, across and after the period. The first ten, starting up to 1 March, are
    // complete.
    for (int index = 0; index < 40; ++index) {
        const QDate start = QDate(2026, 2, 20).addDays(index);
        fields.tasks.append(progressPdfTask(QStringLiteral("Activity %1").arg(index + 1), start, start.addDays(6), index < 10 ? 100 : 30));
    }
    programme::ProgrammeMovement movement;
    movement.id = QStringLiteral("m1");
    movement.taskId = 1;
    movement.taskName = QStringLiteral("Activity 3");
    movement.oldStartDate = QDate(2026, 3, 2);
    movement.oldEndDate = QDate(2026, 3, 6);
    movement.newStartDate = QDate(2026, 3, 4);
    movement.newEndDate = QDate(2026, 3, 9);
    // The deltas are written by hand and have to agree with the dates above: 2 to 4 March is two
    // days, 6 to 9 March is three.
    movement.startDeltaDays = 2;
    movement.finishDeltaDays = 3;
    movement.changedAt = DateTime::parse(QStringLiteral("2026-03-04T09:30:00Z")).value();
    fields.programmeMovements = {movement};
    ProgressReportUpdate update;
    update.progressPercentage = 40;
    update.summary = QStringLiteral("Frame progressing");
    update.workCompleted = QStringLiteral("Level two deck");
    fields.progressUpdates = {update};
    // One entry for each day from 2 to 15 March. Only 3 March reaches a threshold, with 3.0 mm of
    // rain; the other days stay under with 0.4 mm, a minimum of 4 C and gusts of 18 mph. The
    // weekends, 7, 8, 14 and 15 March, are non-working.
    for (int index = 0; index < 14; ++index) {
        ProgressReportWeatherDay day;
        day.date = QDate(2026, 3, 2).addDays(index);
        day.rainfallMm = index == 1 ? 3.0 : 0.4;
        day.temperatureMinC = 4;
        day.temperatureMaxC = 9.5;
        day.windSpeedMph = 12;
        day.windGustMph = 18;
        day.conditions = QStringLiteral("Overcast");
        day.source = QStringLiteral("Fixture Weather");
        day.isNonWorkingDay = day.date.dayOfWeek() >= 6;
        fields.weatherDays.append(day);
    }
    variations::VariationLog variation;
    variation.reference = QStringLiteral("VO-4");
    variation.title = QStringLiteral("Extra drainage run");
    fields.variations = {variation};
    ProgressReportTextItem warning = progressPdfItem(QStringLiteral("EW-1"), QStringLiteral("Scaffold delivery at risk"));
    warning.notes = QStringLiteral("Supplier short of tubes");
    fields.earlyWarnings = {warning};
    fields.rfiItems = {progressPdfItem(QStringLiteral("RFI-1"), QStringLiteral("Window sizes"), QDate(2026, 3, 14))};
    for (int index = 0; index < 60; ++index) {
        fields.actionItems.append(progressPdfItem(QStringLiteral("ACT-%1").arg(index + 1), QStringLiteral("Action %1").arg(index + 1)));
    }
    // A cell of 281 characters without a space runs over two printed rows.
    fields.actionItems[0].title = QString(281, u'W');
    fields.pastDueActionSummary = QStringLiteral("Two actions are past due.");
    site_visits::SiteVisit visit;
    visit.visitDate = DateTime::fromDate(QDate(2026, 3, 10));
    visit.labourNotes = QStringLiteral("Six joiners on site");
    fields.siteVisits = {visit};
    ProgressReportPhoto photo;
    photo.date = DateTime::fromDate(QDate(2026, 3, 10));
    photo.caption = QStringLiteral("North elevation");
    photo.imageBytes = progressPdfPng(64, 40, QColor(0x22, 0x88, 0x44));
    // A copy of the good photo with the same date, whose bytes no image reader accepts, so the
    // report has to print its text for a photo without a picture.
    ProgressReportPhoto unrecorded = photo;
    unrecorded.caption = QStringLiteral("South elevation");
    unrecorded.imageBytes = QByteArray("not a picture");
    fields.photos = {photo, unrecorded};
    delay_logs::DelayLog delay;
    delay.issue = QStringLiteral("Late steel");
    delay.createdAt = DateTime::fromDate(QDate(2026, 3, 5));
    fields.delays = {delay};
    return fields;
}

} // namespace corvane::reports::testing
