// Two devices edit the same site records for a while, each going offline now and then, with the
// network between them and the real backend failing at random (503s before the backend sees a
// request, and answers lost after it did the work). Each device owns some fields and both add
// tags, so at the end every field must hold the last value its owner wrote, every tag added by
// either must be there, no record may exist twice and both queues must be empty.

#include "action_device.h"

#include "core/json/json.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"

#include <QElapsedTimer>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::ActionDevice;
using corvane::testing::BackendFixture;
using corvane::testing::FaultProxy;
using corvane::testing::run;
using Fault = FaultProxy::Fault;

// The creating device is number % 2, so each device makes ten of the twenty: even numbers come
// from the first, odd ones from the second.
constexpr int kRecords = 20;
constexpr int kEditsPerDevice = 200;
// Applies to each request of an online device while m_faults is on. The rule then picks one of two
// faults with equal chance, so about 6 requests in 100 are refused unseen and 6 lose their answer.
constexpr int kFaultPercent = 12;

// A fixed run by default; CORVANE_SOAK_SEED explores others.
unsigned soakSeed() {
    bool ok = false;
    // An unset, empty or non-numeric variable leaves ok false and falls back to the fixed seed,
    // while an explicit 0 is accepted as a seed.
    const unsigned seed = qEnvironmentVariable("CORVANE_SOAK_SEED").toUInt(&ok);
    return ok ? seed : 20261215u;
}

// Record 7 carries the tag "soak:7". The number identifies a record even after its local id has
// been replaced by the backend's.
const QString kSoakTag = QStringLiteral("soak:");

// Only errors and edits are asserted on; the other counters are there for the summary line.
// Conflicts are a subset of casWrites.
struct Totals {
    int edits = 0;
    int casWrites = 0;
    int conflicts = 0;
    int faults = 0;
    int replayed = 0;
    int passes = 0;
    QStringList errors;
};

// The fields a device owns, by database key, and how it writes each.
struct OwnedField {
    // Must be the key that toDatabaseJson() gives the field, because the final check looks the
    // value up by it.
    const char* key;
    void (*apply)(ProjectActionItem&, const QString&);
};

// This table and the next share no field. That makes the last value a device wrote the only right
// final value however the edits interleave; a shared field would make m_expected depend on which
// write landed last. Both need exactly three entries, since edit() draws the index with % 3.
const OwnedField kFirstFields[] = {
    {"title", [](ProjectActionItem& item, const QString& value) { item.title = value; }},
    {"details", [](ProjectActionItem& item, const QString& value) { item.details = value + QLatin1Char('.'); }},
    {"owner_name", [](ProjectActionItem& item, const QString& value) { item.ownerName = value; }},
};
const OwnedField kSecondFields[] = {
    {"status", [](ProjectActionItem& item, const QString& value) { item.status = value; }},
    {"priority", [](ProjectActionItem& item, const QString& value) { item.priority = value; }},
    {"linked_commercial_reference", [](ProjectActionItem& item, const QString& value) { item.linkedCommercialReference = value; }},
};

struct SoakDevice {
    QString name;
    std::unique_ptr<ActionDevice> device;
    const OwnedField* fields = nullptr;
    // Read by the proxy's rule at every request, so a change takes effect on the next one.
    bool offline = false;
    // Record number -> the device's current copy.
    QMap<int, ProjectActionItem> view;
    int edits = 0;
};

// Tags without the prefix, such as "a-12" added by an edit, are passed over. A record with no
// numbered tag gives -1, which refresh() ignores and the final check rejects.
int recordNumber(const ProjectActionItem& item) {
    for (const QString& tag : item.tags) {
        if (tag.startsWith(kSoakTag)) {
            return tag.mid(kSoakTag.size()).toInt();
        }
    }
    return -1;
}

class ActionSyncSoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto owner = m_fixture.createUser(QStringLiteral("owner"));
        const auto colleague = m_fixture.createUser(QStringLiteral("colleague"));
        m_workspace = m_fixture.createWorkspace(owner);
        m_fixture.addMember(m_workspace, colleague);
        m_project = m_fixture.createProject(m_workspace);
        m_devices[0].name = QStringLiteral("a");
        m_devices[0].fields = kFirstFields;
        m_devices[0].device = std::make_unique<ActionDevice>(m_appData.path() + QStringLiteral("/a"), owner.token);
        m_devices[1].name = QStringLiteral("b");
        m_devices[1].fields = kSecondFields;
        m_devices[1].device = std::make_unique<ActionDevice>(m_appData.path() + QStringLiteral("/b"), colleague.token);
        for (SoakDevice& soak : m_devices) {
            // The rule outlives this loop, so it keeps a pointer to the array element, whose
            // address stays the same for the life of the fixture.
            SoakDevice* self = &soak;
            soak.device->proxy.setRule([this, self](const FaultProxy::Request&) {
                // Tested before any random draw, so requests made offline neither use up the
                // generator nor count as injected faults.
                if (self->offline) {
                    return Fault::Unavailable;
                }
                // The draw lies in 0 to 99: 0 to 11 bring a fault, 12 to 99 pass. The generator is
                // the one the test's steps use too, so a change in the number of requests also
                // shifts every later step of a seeded run.
                if (!m_faults || int(m_random() % 100) >= kFaultPercent) {
                    return Fault::None;
                }
                ++m_totals.faults;
                return m_random() % 2 ? Fault::Unavailable : Fault::LoseReply;
            });
            soak.device->proxy.setObserver([this](const FaultProxy::Exchange& exchange) {
                const auto& request = exchange.request;
                // Counts only updates made conditional on the record's old updated_at. A status of
                // 0 means the backend gave no answer, so nothing was compared; a write whose
                // answer was lost still has its status and is counted.
                if (request.method != "PATCH" || !request.isTable("project_action_items")
                    || !request.target.contains("updated_at=eq.") || exchange.backendStatus == 0) {
                    return;
                }
                ++m_totals.casWrites;
                const QByteArray body = exchange.backendBody.trimmed();
                // A conditional write that matched no row shows up here as a 406, an empty array
                // or an empty body.
                if (exchange.backendStatus == 406 || body == "[]" || body.isEmpty()) {
                    ++m_totals.conflicts;
                }
            });
        }
    }

    void setOffline(SoakDevice& soak, bool offline) {
        // Both sides change together: the proxy starts answering 503 and the device itself is told
        // its connection state.
        soak.offline = offline;
        soak.device->setOnline(!offline);
    }

    // The device's copies from its own list (queued writes laid over); a failed list keeps them.
    bool refresh(SoakDevice& soak) {
        // A failing list is normal under injected faults, so it is reported by the return value
        // and not added to the errors. Entries are only overwritten, never removed, so a record
        // absent from the list keeps its previous copy.
        try {
            for (const ProjectActionItem& item : run(soak.device->repository->listForProject(m_project))) {
                const int number = recordNumber(item);
                if (number >= 0) {
                    soak.view[number] = item;
                }
            }
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    void flush(SoakDevice& soak) {
        ++m_totals.passes;
        try {
            // The pass is expected to deal with network faults itself: an exception that escapes
            // it is recorded and fails the test at the end.
            m_totals.replayed += run(soak.device->repository->flushPendingWrites(m_workspace));
        } catch (const std::exception& error) {
            m_totals.errors << soak.name + QStringLiteral(" pass: ") + QString::fromUtf8(error.what());
        }
        // A replayed create has its backend id now; copies under the local id must go. Offline the
        // list would fail, but then nothing was replayed either.
        for (int attempt = 0; attempt < 20 && !soak.offline && !refresh(soak); ++attempt) {
        }
    }

    void create(SoakDevice& soak, int number) {
        ProjectActionItem item;
        // The run's suffix keeps ids from colliding with records that earlier runs left in the
        // same backend.
        item.id = QStringLiteral("soak-%1-%2").arg(m_runId).arg(number);
        item.projectId = m_project;
        item.workspaceId = m_workspace;
        item.title = QStringLiteral("Record %1").arg(number);
        item.tags = {kSoakTag + QString::number(number)};
        try {
            // The copy returned is kept, not the one sent, so later edits start from the id and
            // values the repository settled on.
            soak.view[number] = run(soak.device->repository->create(item));
        } catch (const std::exception& error) {
            m_totals.errors << soak.name + QStringLiteral(" create: ") + QString::fromUtf8(error.what());
        }
    }

    void edit(SoakDevice& soak) {
        if (soak.view.isEmpty()) {
            return;
        }
        // QMap returns its keys sorted, so the same draw picks the same record in a repeated run.
        const QList<int> known = soak.view.keys();
        const int number = known.at(int(m_random() % known.size()));
        ProjectActionItem item = soak.view.value(number);
        const OwnedField& field = soak.fields[m_random() % 3];
        // The counter is shared by both devices and goes up before the write, so no two edits
        // carry the same value, even if one throws. Edit 42 of record 7 by the first device reads
        // "Alpha 7 edit 42".
        const QString value = QStringLiteral("%1 %2 edit %3").arg(soak.name == QLatin1String("a") ? "Alpha" : "Beta")
                                  .arg(number)
                                  .arg(++m_editCounter);
        field.apply(item, value);
        QString addedTag;
        // About one edit in five also adds a tag. It reuses the edit's number, as in "a-42", so
        // each added tag is unique and a lost one can be traced to its edit.
        if (m_random() % 5 == 0) {
            addedTag = soak.name + QLatin1Char('-') + QString::number(m_editCounter);
            item.tags.append(addedTag);
        }
        try {
            // The whole item is passed on, with this device's possibly old copies of the other's
            // fields and tags. The final comparison fails if those ever replace newer values.
            soak.view[number] = run(soak.device->repository->update(item));
        } catch (const std::exception& error) {
            m_totals.errors << soak.name + QStringLiteral(" edit: ") + QString::fromUtf8(error.what());
            return;
        }
        // Reached only when the update returned. One that threw leaves the expected value as it
        // was and does not count towards kEditsPerDevice.
        ++soak.edits;
        ++m_totals.edits;
        const QString key = QString::fromLatin1(field.key);
        // Repeats the full stop that the details entry of kFirstFields appends; the two must
        // change together.
        m_expected[number][key] = key == QLatin1String("details") ? value + QLatin1Char('.') : value;
        if (!addedTag.isEmpty()) {
            m_expectedTags[number].insert(addedTag);
        }
    }

    // Members are destroyed in reverse order, so the clock, the data folder and the backend
    // fixture outlive the devices that use them.
    corvane::testing::FakeClock m_clock;
    corvane::testing::TempAppData m_appData;
    BackendFixture m_fixture;
    QString m_workspace;
    QString m_project;
    QString m_runId = BackendFixture::uniqueSuffix();
    SoakDevice m_devices[2];
    // Must stay above m_random, which is initialised from it.
    unsigned m_seed = soakSeed();
    std::mt19937 m_random{m_seed};
    bool m_faults = true;
    int m_editCounter = 0;
    Totals m_totals;
    QMap<int, QMap<QString, QString>> m_expected;
    QMap<int, QSet<QString>> m_expectedTags;
};

TEST_F(ActionSyncSoakTest, twoDevicesEditingSharedRecordsThroughFaultsEndWithEveryLastValueAndNoDuplicates) {
    QElapsedTimer elapsed;
    elapsed.start();
    // Each device creates half the records, some of them offline or through lost answers.
    for (int number = 0; number < kRecords; ++number) {
        SoakDevice& soak = m_devices[number % 2];
        // About one create in four happens offline. The state is set anew before each create, so
        // it does not carry over from the device's previous one.
        setOffline(soak, m_random() % 4 == 0);
        create(soak, number);
        // A field no edit touches must still hold these values at the end. They are entered even
        // if the create failed, so a missing record cannot go unnoticed.
        m_expected[number] = {{QStringLiteral("title"), QStringLiteral("Record %1").arg(number)},
                              {QStringLiteral("details"), QString()},
                              {QStringLiteral("owner_name"), QString()},
                              {QStringLiteral("status"), QStringLiteral("Open")},
                              {QStringLiteral("priority"), QStringLiteral("Amber")},
                              {QStringLiteral("linked_commercial_reference"), QString()}};
        m_clock.advance(2100ms);
    }
    setOffline(m_devices[0], false);
    setOffline(m_devices[1], false);

    // Some 75 steps in 100 are edits, shared between two devices, so 200 edits each take roughly
    // 530 steps. The limit of 6000 only stops a run that makes no progress.
    for (int step = 0; step < 6000 && (m_devices[0].edits < kEditsPerDevice || m_devices[1].edits < kEditsPerDevice); ++step) {
        // The held network answer is reused for 2 s: let each step see a fresh one.
        m_clock.advance(2100ms);
        SoakDevice& soak = m_devices[m_random() % 2];
        const int roll = int(m_random() % 100);
        // Of 100 rolls, 4 switch the connection, 14 flush, 7 refresh and 75 edit. A device that
        // went offline stays so until it draws another switch, and one that has made all its edits
        // does nothing on an edit roll.
        if (roll < 4) {
            setOffline(soak, !soak.offline);
        } else if (roll < 18) {
            flush(soak);
        } else if (roll < 25) {
            refresh(soak);
        } else if (soak.edits < kEditsPerDevice) {
            edit(soak);
        }
    }

    // Both back online on a quiet network: the queues drain.
    m_faults = false;
    // The loop above can end with either device still offline, and its queue could then never
    // drain.
    for (SoakDevice& soak : m_devices) {
        setOffline(soak, false);
    }
    // The bound turns a queue that never empties into a failed pendingCount() check below instead
    // of an endless loop.
    for (int round = 0; round < 40 && (m_devices[0].device->queue.pendingCount() > 0 || m_devices[1].device->queue.pendingCount() > 0); ++round) {
        m_clock.advance(2100ms);
        for (SoakDevice& soak : m_devices) {
            flush(soak);
        }
    }

    std::printf("soak (seed %u): %d edits (%d + %d), %d compare-and-set writes, %d conflicts met (reloaded and merged; "
                "a save's third queues instead), %d injected faults, retries: %d queued writes replayed in %d "
                "passes, %lld ms\n",
                m_seed, m_totals.edits, m_devices[0].edits, m_devices[1].edits, m_totals.casWrites, m_totals.conflicts,
                m_totals.faults, m_totals.replayed, m_totals.passes, static_cast<long long>(elapsed.elapsed()));
    EXPECT_TRUE(m_totals.errors.isEmpty()) << m_totals.errors.join(QLatin1Char('\n')).toStdString();
    // Falls short of 400 if the step limit ran out or if updates threw.
    EXPECT_EQ(m_totals.edits, 2 * kEditsPerDevice);
    EXPECT_EQ(m_devices[0].device->queue.pendingCount(), 0);
    EXPECT_EQ(m_devices[1].device->queue.pendingCount(), 0);

    // Read straight from the database, not through a repository, so queued local writes cannot
    // hide a value that never arrived.
    const Json rows = m_fixture.sql(QStringLiteral("SELECT * FROM project_action_items WHERE project_id = $1"), {m_project});
    // The count alone would miss one lost record offset by one duplicate, which is why the numbers
    // are also checked for repeats below.
    ASSERT_EQ(int(rows.size()), kRecords);
    QSet<int> seen;
    for (const Json& row : rows) {
        const ProjectActionItem item = ProjectActionItem::fromJson(row);
        const int number = recordNumber(item);
        ASSERT_GE(number, 0);
        EXPECT_FALSE(seen.contains(number)) << "record " << number << " exists twice";
        seen.insert(number);
        const Json form = item.toDatabaseJson();
        // An expected null QString compares equal to an empty one, so untouched text fields match
        // empty text.
        for (auto expected = m_expected[number].constBegin(); expected != m_expected[number].constEnd(); ++expected) {
            EXPECT_EQ(json::textOr(form[expected.key().toStdString()]), expected.value())
                << "record " << number << " field " << expected.key().toStdString();
        }
        // Checks one way only: every added tag must be present, but further tags on the record are
        // not reported.
        for (const QString& tag : m_expectedTags[number]) {
            EXPECT_TRUE(item.tags.contains(tag)) << "record " << number << " lost tag " << tag.toStdString();
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
