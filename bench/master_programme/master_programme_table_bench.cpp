// How the master programme table's paint and input hand-over grow with the portfolio. Counters:
//   paint_<rows>_ms          one paint of a 1280 × 720 part of the table scrolled to the middle
//                            (median), after a first paint has laid out the rows' texts
//   ratio                    paint at 200 rows / at 20 rows (near 1 when a paint visits only the
//                            rows it shows)
//   paint_over_floor         paint at 200 rows / the same visible cell, chip and bar rectangles
//                            filled with bare QPainter calls
//   set_inputs_<rows>_ms     setInputs with a new row list at 20 and 200 rows
//   set_inputs_ratio         200 rows / 20 rows (close to 10 when linear)
#include "core/time/calendar.h"
#include "features/master_programme/presentation/master_programme_table.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::master_programme;

namespace {

// Both the start of the timeline and the date around which the projects are laid out.
const QDate kStart(2026, 12, 14);
const char* kManagers[] = {"Sam Reid", "Tom Hale", "Dana Fox", "Priya Shah", "Lee Ward"};

// Makes the same rows for the same count on every run, so the 20-row input equals the first 20
// rows of the 200-row one.
corvane::master_programme::MasterProgrammeTableInputs generatedInputs(int count) {
    corvane::master_programme::MasterProgrammeTableInputs inputs;
    inputs.timelineStart = kStart;
    inputs.canEdit = true;
    inputs.resources.columns = {{QStringLiteral("c1"), QStringLiteral("Crane")}, {QStringLiteral("c2"), QStringLiteral("Welfare")}};
    for (int i = 0; i < count; ++i) {
        corvane::master_programme::MasterProgrammeProjectRow::Values values;
        values.project.id = QStringLiteral("p%1").arg(i);
        values.project.projectName = QStringLiteral("Project %1 Residential Block Refurbishment").arg(i);
        values.project.jobNumber = QStringLiteral("J-%1").arg(1000 + i);
        values.project.status = i % 3 == 0 ? projects::ProjectStatus::Planned : projects::ProjectStatus::Active;
        values.project.projectManagerName = QStringLiteral("Morgan Hill");
        values.project.siteManagerName = QString::fromUtf8(kManagers[i % 5]);
        // Starts run from 30 days before the timeline start to 9 days after it, so many projects
        // begin before the visible timeline.
        values.startDate = calendar::addDays(kStart, (i % 40) - 30);
        // Depends on the start date set just above. Projects last from 40 to 99 days.
        values.endDate = calendar::addDays(values.startDate, 40 + i % 60);
        values.projectedProgress = 40 + i % 30;
        values.actualProgress = 35 + i % 40;
        values.lastReportedAt = DateTime::fromDate(kStart);
        values.allocatedManager = QStringLiteral("Alex Grant");
        // The first period ends on day 20 and the second begins on day 25, which leaves days 21 to
        // 24 without cover. The shortest project lasts 40 days, so the second period always has
        // length, and the two managers always differ.
        values.siteManagerCoverPeriods = {{QString::fromUtf8(kManagers[i % 5]), values.startDate, calendar::addDays(values.startDate, 20)},
                                          {QString::fromUtf8(kManagers[(i + 1) % 5]), calendar::addDays(values.startDate, 25), values.endDate}};
        // Only the first column gets values; the second stays without any. The inner map is
        // created the first time the column key is used.
        inputs.resources.values[QStringLiteral("c1")][values.project.id] = QStringLiteral("Tower crane");
        // The row is built from the values, so it comes after all of them are set.
        inputs.rows.append(corvane::master_programme::MasterProgrammeProjectRow(values));
    }
    return inputs;
}

// Sorts the times and returns the middle one. The repetitions must be at least one, or at() throws
// on the empty list.
double medianMs(int repetitions, const std::function<void()>& measured) {
    using SteadyClock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = SteadyClock::now();
        measured();
        times.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Centres a 720-high window on the middle of the table: a height of 2,000 gives a top of 640. A
// table lower than 720 would give a negative top, which is held at 0.
QRect middleViewport(const QWidget& table) {
    return QRect(400, std::max(0, table.height() / 2 - 360), 1280, 720);
}

double paintMs(MasterProgrammeTable& table, QImage& canvas) {
    const QRect viewport = middleViewport(table);
    // This paint stays outside the median, so one-time layout work does not enter the timed runs.
    table.render(&canvas, QPoint(), QRegion(viewport));
    // The region's top left corner lands on the canvas origin, so the 1280 × 720 part fills the
    // canvas exactly.
    return medianMs(15, [&] { table.render(&canvas, QPoint(), QRegion(viewport)); });
}

// The same part drawn as bare shapes: each visible row's cell fills, four chips, two pills and its bar.
double floorMs(const corvane::master_programme::MasterProgrammeTable& table, QImage& canvas) {
    const QRect viewport = middleViewport(table);
    return medianMs(15, [&] {
        // A new painter for each run, so setting it up and ending it are part of the floor.
        QPainter painter(&canvas);
        // Has to come before the translation, which would otherwise move the white fill away from
        // the canvas.
        painter.fillRect(canvas.rect(), Qt::white);
        // From here on, shapes use the table's own coordinates and the viewport's corner falls on
        // the canvas origin.
        painter.translate(-viewport.topLeft());
        // Rows are taken as 88 high below a 96-high header. A viewport top of 640 gives (640 - 96)
        // / 88 = 6; a top of 0 gives -1, which is raised to 0.
        const int first = std::max(0, (viewport.top() - 96) / 88);
        // The bottom of a QRect is its last pixel line, so a top of 640 ends at 1359 and gives row
        // 14. The cap stops at the last row, and with no rows it becomes -1, so the loop does not
        // run.
        const int last = std::min(table.model()->rowCount() - 1, (viewport.bottom() - 96) / 88);
        for (int row = first; row <= last; ++row) {
            const double top = 96 + row * 88.0;
            painter.fillRect(QRectF(0, top, 1471, 88), QColor(0xF7, 0xF9, 0xFC));
            painter.fillRect(QRectF(12, top + 20, 5, 48), QColor(0x22, 0xC5, 0x5E));
            painter.fillRect(QRectF(320, top + 31, 98, 26), QColor(0xE0, 0xF2, 0xFE));
            for (int chip = 0; chip < 4; ++chip) {
                // Places the chips two by two: chip 3 is in the second column and second line, at
                // x 648 and 46 below the row's top.
                painter.fillRect(QRectF(438 + (chip % 2) * 210, top + 12 + (chip / 2) * 34, 205, 30), Qt::white);
            }
            painter.fillRect(QRectF(1086, top + 10, 172, 68), QColor(0xF0, 0xFD, 0xF4));
            // Starts where the cell fill above ends. The viewport reaches x 1679, so only the
            // first 209 pixels of this part show and the canvas clips the rest.
            painter.fillRect(QRectF(1471, top, 1200, 88), Qt::white);
            painter.fillRect(QRectF(1471 + 100, top + 15, 600, 34), QColor(0x25, 0x63, 0xEB));
        }
    });
}

void tableAtTwoSizes(benchmark::State& state) {
    for (auto _ : state) {
        // Has the size of the viewport and is shared by all the paint and floor runs, so none of
        // them pays for allocating an image.
        QImage canvas(1280, 720, QImage::Format_ARGB32_Premultiplied);
        corvane::master_programme::MasterProgrammeTable small;
        small.setInputs(generatedInputs(20));
        corvane::master_programme::MasterProgrammeTable large;
        large.setInputs(generatedInputs(200));
        const double paintSmall = paintMs(small, canvas);
        const double paintLarge = paintMs(large, canvas);
        // Measured on the large table, because its result is divided into the 200-row paint time.
        const double floor = floorMs(large, canvas);
        state.counters["paint_20_ms"] = paintSmall;
        state.counters["paint_200_ms"] = paintLarge;
        state.counters["floor_200_ms"] = floor;
        state.counters["ratio"] = paintLarge / paintSmall;
        state.counters["paint_over_floor"] = paintLarge / floor;

        std::vector<double> setInputs;
        for (const int rows : {20, 200}) {
            const corvane::master_programme::MasterProgrammeTableInputs first = generatedInputs(rows);
            corvane::master_programme::MasterProgrammeTableInputs second = first;
            // Moving the timeline start by a week makes the two inputs differ, so no call is given
            // the inputs the table already holds.
            second.timelineStart = calendar::addDays(kStart, 7);
            corvane::master_programme::MasterProgrammeTable table;
            bool flip = false;
            const double ms = medianMs(9, [&] {
                // Alternates from the second input to the first and back, so each of the nine
                // calls brings a change. Both were built beforehand, so generating them is not
                // timed.
                table.setInputs(flip ? first : second);
                flip = !flip;
            });
            state.counters["set_inputs_" + std::to_string(rows) + "_ms"] = ms;
            // The sizes run in the order 20, 200, so index 0 is the small table and index 1 the
            // large one in the ratio below.
            setInputs.push_back(ms);
        }
        state.counters["set_inputs_ratio"] = setInputs[1] / setInputs[0];
    }
}

} // namespace

// Runs the body once, as medianMs already repeats each measurement and another pass would
// overwrite the counters.
BENCHMARK(tableAtTwoSizes)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Needs to happen before QApplication is created, which reads the variable to choose its
    // platform plugin. An unset or empty value becomes offscreen; a value already set is written
    // back unchanged.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // Widgets can only be created while a QApplication exists, so it is made before the benchmarks
    // run and lives until main returns.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
