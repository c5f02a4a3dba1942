#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace corvane::testing {

// One printed row of a programme of works table; empty cells stay empty.
struct ProgrammePdfRow {
    QString outline;
    QString name;
    QString duration;     // "5 days"
    QDate start;          // printed with its weekday: "Mon 06/01/25"
    QDate finish;
    QString predecessors; // "Predecessors: 1.1"
};

// What the sample programme is expected to give for each of its activities, in print order.
struct SampleActivity {
    QString outline;
    QString name;
    QString section;
    QString trade;
    QDate start;
    QDate finish;
    QString predecessor; // the name of the activity it follows, or empty
};

// About forty activities under three section headings, with predecessors, a name printed on its
// own line above its dates and one row printed twice.
QList<ProgrammePdfRow> sampleProgrammeRows();
QList<SampleActivity> sampleProgrammeActivities();

// `count` activities in sections of fifty, each following the one before.
QList<ProgrammePdfRow> generatedProgrammeRows(int count);

// The rows as a table flowing over A4 pages (landscape or portrait) under a title and with a
// printed-on footer, written by the document engine, followed by `imagePages` pages holding only
// a picture.
QByteArray programmePdf(const QList<ProgrammePdfRow>& rows, int imagePages = 0, double fontSize = 9,
                        bool landscape = true);

// A document of pages holding only pictures, as a scanned programme would be.
QByteArray imageOnlyPdf(int pages);

} // namespace corvane::testing
