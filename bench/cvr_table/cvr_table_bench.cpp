// One edit in the CVR cost table of 50, 500 and 2,000 lines: the line's change and the redraw of
// every section panel (rows kept per line, each cell refreshed, the layout settled), against the
// floor of refreshing the text of as many rows of plain text fields and settling their layout.
// "ratio_N" is the redraw over the floor at N lines and "ratio" the largest; "growth" is the
// 2,000-line redraw over the 50-line one, about 40 when the redraw grows linearly.
#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/presentation/table/cvr_line_edits.h"
#include "features/cvr/presentation/table/cvr_section_panel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

using namespace corvane;
using namespace corvane::cvr;

namespace {

using BenchClock = std::chrono::steady_clock;

CvrRecord benchRecord(int lines) {
    CvrRecord record = CvrRecord::blank(QStringLiteral("fs-1"));
    const CvrSection sections[] = {CvrSection::preliminaries, CvrSection::subcontractors, CvrSection::materials,
                                   CvrSection::plant, CvrSection::labour};
    for (int index = 0; index < lines; ++index) {
        CvrCostLine line;
        line.id = QStringLiteral("line-%1").arg(index);
        line.section = sections[index % 5];
        line.description = QStringLiteral("Cost line %1").arg(index);
        line.clientValue = CvrMoney::fromPence(1250000 + index);
        line.originalBudget = CvrMoney::fromPence(1000000 + index);
        line.actualCost = CvrMoney::fromPence(250000);
        record.lines << line;
    }
    return record;
}

// The section panels of a record in one window, redrawn as the page redraws them.
class BenchTable {
public:
    explicit BenchTable(int lines)
        : m_record(benchRecord(lines)) {
        auto* layout = new QVBoxLayout(&m_window);
        for (const CvrSectionDefinition& section : m_record.sections) {
            m_panels << new CvrSectionPanel(inputs(section), {}, &m_window);
            layout->addWidget(m_panels.last());
        }
        m_window.resize(1600, 900);
        m_window.show();
        QApplication::processEvents();
    }

    void editAndRedraw(int round) {
        setCvrLineBaselineBudget(m_record.lines[0], CvrMoney::fromPence(2000000 + round), std::nullopt);
        for (int index = 0; index < m_panels.size(); ++index) {
            m_panels[index]->redraw(inputs(m_record.sections[index]), {});
        }
        m_window.layout()->activate();
    }

private:
    CvrSectionPanelInputs inputs(const CvrSectionDefinition& section) {
        CvrSectionPanelInputs inputs;
        inputs.record = &m_record;
        inputs.section = section;
        return inputs;
    }

    CvrRecord m_record;
    QWidget m_window;
    QList<CvrSectionPanel*> m_panels;
};

// The floor: rows of fourteen plain text fields, every text set again and the layout settled.
class BenchFloor {
public:
    explicit BenchFloor(int lines) {
        auto* layout = new QVBoxLayout(&m_window);
        for (int row = 0; row < lines; ++row) {
            auto* line = new QWidget(&m_window);
            auto* cells = new QHBoxLayout(line);
            for (int column = 0; column < 14; ++column) {
                auto* field = new QLineEdit(line);
                field->setFixedWidth(180);
                m_fields << field;
                cells->addWidget(field);
            }
            layout->addWidget(line);
        }
        m_window.resize(1600, 900);
        m_window.show();
        QApplication::processEvents();
    }

    void refresh(int round) {
        const QString text = QString::number(1000000 + round);
        for (QLineEdit* field : std::as_const(m_fields)) {
            field->setText(text);
        }
        m_window.layout()->activate();
    }

private:
    QWidget m_window;
    QList<QLineEdit*> m_fields;
};

template <typename Work>
double millisecondsPerRound(Work&& work, int rounds) {
    const auto start = BenchClock::now();
    for (int round = 0; round < rounds; ++round) {
        work(round);
    }
    return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count() / rounds;
}

void redrawAfterOneEdit(benchmark::State& state) {
    std::map<int, double> tableTimes;
    std::map<int, double> floorTimes;
    for (auto _ : state) {
        for (const int lines : {50, 500, 2000}) {
            const int rounds = lines >= 2000 ? 3 : 10;
            BenchTable table(lines);
            tableTimes[lines] = millisecondsPerRound([&](int round) { table.editAndRedraw(round); }, rounds);
            BenchFloor floor(lines);
            floorTimes[lines] = millisecondsPerRound([&](int round) { floor.refresh(round); }, rounds);
        }
    }
    double largest = 0;
    for (const auto& [lines, time] : tableTimes) {
        const double ratio = time / std::max(floorTimes[lines], 1e-6);
        state.counters["table_ms_" + std::to_string(lines)] = time;
        state.counters["floor_ms_" + std::to_string(lines)] = floorTimes[lines];
        state.counters["ratio_" + std::to_string(lines)] = ratio;
        largest = std::max(largest, ratio);
    }
    state.counters["ratio"] = largest;
    state.counters["growth"] = tableTimes[2000] / std::max(tableTimes[50], 1e-6);
}

} // namespace

BENCHMARK(redrawAfterOneEdit)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
