/*
 * Builds programme PDFs for tests, together with the data they are printed from. One fixed plan of
 * three sections feeds both the printed rows, with their layout quirks, and the plain list of
 * activities, so the two agree on names and dates as long as both walk the plan in the same order
 * and advance the week once per activity. A second generator makes row lists of a chosen length.
 * Rows of either kind go through programmePdf to become a table, while imageOnlyPdf makes pages
 * that hold just a picture.
 */
#include "support/programme_pdf/sample_programme_pdf.h"

#include "core/pdf/pdf.h"

#include <QImage>
#include <QLocale>

namespace corvane::testing {
namespace {

const QDate kFirstMonday(2025, 1, 6);

// The C locale keeps English day names on every machine: 6 January 2025 prints as "Mon 06/01/25".
// An invalid date prints as nothing, which the row holding only a name relies on.
QString printedDate(const QDate& date) {
    return date.isValid() ? QLocale::c().toString(date, QStringLiteral("ddd dd/MM/yy")) : QString();
}

// One activity of the plan. Dates are not stored, since they follow from its position;
// predecessors holds an outline number, optionally with a link type and lag, or is empty for the
// first activity.
struct Planned {
    const char* outline;
    const char* name;
    const char* trade;
    const char* predecessors; // after the label
};

const QList<Planned> kEnabling{
    {"1.1", "Site set up", "Preliminaries", ""},
    {"1.2", "Hoarding and welfare", "Preliminaries", "1.1"},
    {"1.3", "Soft strip out", "Demolition", "1.2"},
    {"1.4", "Below ground drainage", "Drainage", "1.3"},
    {"1.5", "Grease trap installation", "Drainage", "1.4"},
    {"1.6", "Temporary works", "Preliminaries", "1.5"},
};
const QList<Planned> kConstruction{
    {"2.1", "Erect steelwork frame", "Structural Steel", "1.6FS+2d"},
    {"2.2", "Install staircase", "Metalwork", "2.1"},
    {"2.3", "Shopfront installation", "Windows & Doors", "2.2"},
    {"2.4", "Brick slip cladding", "Brickwork", "2.3"},
    {"2.5", "Firestopping to risers", "Firestopping", "2.4"},
    {"2.6", "Install partitions", "Drylining", "2.5"},
    {"2.7", "Plaster skim coat", "Plastering", "2.6"},
    {"2.8", "MF ceilings", "Ceilings", "2.7"},
    {"2.9", "Joinery first fix", "Joinery", "2.8"},
    {"2.10", "Wall tiling", "Ceramic Tiling", "2.9"},
    {"2.11", "Floor finishes", "Flooring", "2.10"},
    {"2.12", "Electrical first fix", "Electrical", "2.11"},
    {"2.13", "Ventilation ductwork", "HVAC", "2.12"},
    {"2.14", "Plumbing first fix", "Plumbing", "2.13"},
    {"2.15", "MEP commissioning", "Testing & Commissioning", "2.14"},
    {"2.16", "Mist coat and decoration", "Decoration", "2.15"},
    {"2.17", "Mastic and silicone", "Silicone", "2.16"},
    {"2.18", "Kitchen installation", "Joinery", "2.17"},
    {"2.19", "Bar installation", "Joinery", "2.18"},
    {"2.20", "Electrical second fix", "Electrical", "2.19"},
    {"2.21", "Plumbing second fix", "Plumbing", "2.20"},
    {"2.22", "Sanitaryware installation", "Plumbing", "2.21"},
    {"2.23", "Door sets and ironmongery", "Joinery", "2.22"},
    {"2.24", "Ceiling tiles", "Ceilings", "2.23"},
    {"2.25", "External doors", "Windows & Doors", "2.24"},
    {"2.26", "Form new openings in party wall", "Preliminaries", "2.25"},
    {"2.27", "Chlorination of water services", "Plumbing", "2.26"},
    {"2.28", "Fire alarm wiring", "Preliminaries", "2.27"},
};
const QList<Planned> kCompletion{
    {"3.1", "Snagging", "Snagging", "2.28"},
    {"3.2", "De-snag", "Snagging", "3.1"},
    {"3.3", "Builders clean", "Cleaning", "3.2"},
    {"3.4", "Final clean", "Cleaning", "3.3"},
};

struct Section {
    const char* outline;
    const char* name;
    const QList<Planned>* activities;
};

// The order here sets the dates, because the week count runs on from one section to the next.
// Enabling Works fills weeks 0 to 5, so Construction Phase starts in week 6, on 17 February 2025.
// Adding an activity moves everything after it by a week.
const QList<Section> kSections{
    {"1", "Enabling Works", &kEnabling},
    {"2", "Construction Phase", &kConstruction},
    {"3", "Completion and Handover", &kCompletion},
};

// Every activity takes the working week after the one before.
QDate weekStart(int index) {
    return kFirstMonday.addDays(7 * index);
}

// Compares the whole outline, so "2.1" does not match "2.10". An unknown outline gives an empty
// name, which the caller takes as not found in this section.
QString nameOf(const QList<Planned>& list, const QString& outline) {
    for (const Planned& planned : list) {
        if (QString::fromLatin1(planned.outline) == outline) {
            return QString::fromLatin1(planned.name);
        }
    }
    return {};
}

// Turns a predecessor reference into the activity's name. The text before "FS" is the outline:
// "1.6FS+2d" gives "1.6" and so "Temporary works", while a plain "2.1" has no "FS" and is used
// whole. All sections are searched because a link may cross into an earlier one.
QString predecessorName(const QString& predecessors) {
    if (predecessors.isEmpty()) {
        return {};
    }
    const QString outline = predecessors.section(QLatin1String("FS"), 0, 0);
    for (const Section& section : kSections) {
        if (const QString name = nameOf(*section.activities, outline); !name.isEmpty()) {
            return name;
        }
    }
    return {};
}

// Wrapping is off, so a long name does not spread over two lines by itself. A name printed apart
// from its dates has to be given as a separate row.
pdf::NodePtr cell(const QString& text, double fontSize, bool bold = false) {
    return pdf::text(text, pdf::TextStyle{}.withSize(fontSize).withBold(bold), pdf::TextOptions{.wrap = false});
}

} // namespace

// The printed form of the plan: a summary row before each section, then its activities, then two
// milestones. The 38 activities become 45 rows, counting 3 summaries, 1 separate name, 1 repeat
// and 2 milestones.
QList<ProgrammePdfRow> sampleProgrammeRows() {
    QList<ProgrammePdfRow> rows;
    int week = 0;
    for (const Section& section : kSections) {
        // One week per activity makes the count double as the duration: 6 activities give "30
        // days", from the first Monday to the Friday of the sixth week, 14 February 2025.
        const int weeks = int(section.activities->size());
        rows.append({section.outline, section.name, QStringLiteral("%1 days").arg(weeks * 5), weekStart(week),
                     weekStart(week + weeks - 1).addDays(4), {}});
        for (const Planned& planned : *section.activities) {
            const QString predecessors =
                *planned.predecessors ? QStringLiteral("Predecessors: ") + QString::fromLatin1(planned.predecessors) : QString();
            ProgrammePdfRow row{planned.outline, planned.name, QStringLiteral("5 days"), weekStart(week),
                                weekStart(week).addDays(4), predecessors};
            if (row.outline == QLatin1String("2.26")) {
                // The name printed on a line of its own above its dates.
                rows.append({{}, row.name, {}, {}, {}, {}});
                // Cleared only after the name was copied to the row above; this row keeps the
                // outline, duration, dates and predecessors.
                row.name.clear();
            }
            rows.append(row);
            if (row.outline == QLatin1String("2.12")) {
                rows.append(row); // printed twice
            }
            // Advanced once per activity, not per row, so the separate name and the repeated row
            // do not shift later dates.
            ++week;
        }
    }
    // The count has gone one past the last activity: week is 38 here, so the end is the Friday of
    // week 37, 26 September 2025. Both milestones start and finish on it.
    const QDate end = weekStart(week - 1).addDays(4);
    rows.append({"3.5", "Practical Completion", "0 days", end, end, "Predecessors: 3.4"});
    rows.append({"3.6", "Handover", "0 days", end, end, "Predecessors: 3.5"});
    return rows;
}

// The same plan as sampleProgrammeRows without its print quirks: no summary rows, 2.12 once and
// 2.26 with its name in place. Each activity carries its section and trade, and its predecessor by
// name, so a change to the milestones or the week count must be made in both functions.
QList<SampleActivity> sampleProgrammeActivities() {
    QList<SampleActivity> activities;
    int week = 0;
    for (const Section& section : kSections) {
        for (const Planned& planned : *section.activities) {
            activities.append({planned.outline, planned.name, section.name, planned.trade, weekStart(week),
                               weekStart(week).addDays(4), predecessorName(QString::fromLatin1(planned.predecessors))});
            ++week;
        }
    }
    const QDate end = weekStart(week - 1).addDays(4);
    activities.append({"3.5", "Practical Completion", "Completion and Handover", "Milestone", end, end, "Final clean"});
    activities.append({"3.6", "Handover", "Completion and Handover", "Milestone", end, end, "Practical Completion"});
    return activities;
}

// Makes count activities in sections of 50, with the summary rows on top of that number: 120
// activities give 123 rows. A count of zero gives an empty list.
QList<ProgrammePdfRow> generatedProgrammeRows(int count) {
    static const QStringList names{"Install partitions", "Electrical first fix", "Plaster skim coat", "Floor finishes",
                                   "Ceiling grid",       "Joinery second fix",   "Wall tiling",       "Decoration"};
    QList<ProgrammePdfRow> rows;
    for (int index = 0; index < count; ++index) {
        // Index 50 opens section 2 as "2.1", named "Plaster skim coat zone 51". The zone number
        // keeps names distinct although the eight base names repeat.
        const int section = index / 50 + 1;
        if (index % 50 == 0) {
            rows.append({QString::number(section), QStringLiteral("Construction Phase"), QStringLiteral("250 days"),
                         weekStart(0), weekStart(49).addDays(4), {}});
        }
        const QString outline = QStringLiteral("%1.%2").arg(section).arg(index % 50 + 1);
        // The first activity of a section has no predecessor, and the others follow the one before
        // them: index 51 is "2.2" with "Predecessors: 2.1". Dates restart at week 0 in each
        // section as well.
        const QString predecessors =
            index % 50 == 0 ? QString() : QStringLiteral("Predecessors: %1.%2").arg(section).arg(index % 50);
        rows.append({outline, QStringLiteral("%1 zone %2").arg(names[index % names.size()]).arg(index + 1),
                     QStringLiteral("5 days"), weekStart(index % 50), weekStart(index % 50).addDays(4), predecessors});
    }
    return rows;
}

// Prints the rows as one table, followed by imagePages pages without text. Each cell list must
// keep the order of the header and of the column widths below, as they are matched by position.
QByteArray programmePdf(const QList<ProgrammePdfRow>& rows, int imagePages, double fontSize, bool landscape) {
    std::vector<pdf::TableRow> body;
    for (const ProgrammePdfRow& row : rows) {
        body.push_back({{cell(row.outline, fontSize), cell(row.name, fontSize), cell(row.duration, fontSize),
                         cell(printedDate(row.start), fontSize), cell(printedDate(row.finish), fontSize),
                         cell(row.predecessors, fontSize)},
                        {},
                        false});
    }
    pdf::TableRow header{{cell("ID", fontSize, true), cell("Task Name", fontSize, true), cell("Duration", fontSize, true),
                          cell("Start", fontSize, true), cell("Finish", fontSize, true),
                          cell("Predecessors", fontSize, true)},
                         {},
                         false};
    pdf::FlowSection section;
    section.format = landscape ? pdf::PageFormat::a4(28).landscape() : pdf::PageFormat::a4(28);
    section.header = [fontSize](const pdf::PageInfo&) {
        return cell(QStringLiteral("Riverside Cafe fit-out - Programme of Works - Rev C"), fontSize + 2, true);
    };
    section.footer = [fontSize](const pdf::PageInfo& page) {
        return cell(QStringLiteral("Printed 06/01/25  Page %1 of %2").arg(page.pageNumber).arg(page.pageCount), fontSize);
    };
    section.body.push_back(pdf::table({pdf::Sizing::fixed(40), pdf::Sizing::flex(3), pdf::Sizing::fixed(60),
                                       pdf::Sizing::fixed(80), pdf::Sizing::fixed(80), pdf::Sizing::flex(2)},
                                      header, std::move(body)));
    pdf::Document document(QStringLiteral("Programme of Works"));
    document.addSection(std::move(section));
    // One flat colour with no lettering, so these pages add no text to the document.
    QImage picture(200, 140, QImage::Format_RGB32);
    picture.fill(QColor(0x94, 0xA3, 0xB8));
    for (int page = 0; page < imagePages; ++page) {
        pdf::FixedPage fixed;
        fixed.content = pdf::image(picture);
        document.addPage(std::move(fixed));
    }
    return document.build();
}

// Every page is a picture, with no table, header or footer, so there is no text to extract from
// the result.
QByteArray imageOnlyPdf(int pages) {
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(0xE2, 0xE8, 0xF0));
    pdf::Document document(QStringLiteral("Scanned programme"));
    for (int page = 0; page < pages; ++page) {
        pdf::FixedPage fixed;
        fixed.content = pdf::image(picture);
        document.addPage(std::move(fixed));
    }
    return document.build();
}

} // namespace corvane::testing
