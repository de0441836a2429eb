// Reading the service's largest answers: the reader over the unparsed bytes (checked and read in one
// pass), against simdjson's raw DOM parse of the same bytes measured in the same run. Prints one
// ratio per answer; the target is at most 1.3.
#include "../aim_table.h"
#include "records/windows_models.h"

#include "json/json_document.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

using namespace lumora;
using json = nlohmann::ordered_json;

namespace {

constexpr double targetRatio = 1.3;

// personName() indexes these two arrays with the literal lengths 8 and 6; a name added or removed
// here means changing those numbers too.
const char* const firstNames[] = {"Budi", "Sari", "Rina", "Agus", "Dewi", "Eko", "Putri", "Andi"};
const char* const lastNames[] = {"Santoso", "Wulandari", "Pratama", "Hidayat", "Lestari", "Saputra"};

// The first name changes with every i and the last name after every eighth, so the pairs repeat
// after 48; the number at the end keeps each name distinct. For 57: 57 % 8 = 1, 57 / 8 % 6 = 1,
// giving "Sari Wulandari 57".
std::string personName(int i) {
    return std::string(firstNames[i % 8]) + " " + lastNames[(i / 8) % 6] + " " + std::to_string(i);
}

// Turns minutes since midnight into "HH:MM:SS", the hour wrapping at 24. The seconds are derived
// from the minutes, so they vary yet repeat from run to run: 449 gives 07:29 and 3143 % 60 = 23,
// so "07:29:23".
std::string clock(int minutes) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", minutes / 60 % 24, minutes % 60, minutes * 7 % 60);
    return text;
}

std::string participantsBody() {
    json list = json::array();
    for (int i = 0; i < 10000; ++i) {
        // The moduli mix the shapes a field can take. Every fourth attendance_percent is a string
        // and the rest are fractions (i = 4 gives "4", i = 5 gives 75.5), while photo, grade and
        // check-out time are null in some records.
        list.push_back(
            {{"id", i + 1},
             {"name", personName(i)},
             {"profile_photo",
              i % 3 ? json("https://cdn.lumora.id/photos/" + std::to_string(i) + ".jpg") : json(nullptr)},
             {"phone", "0812" + std::to_string(10000000 + i)},
             {"school", "SMK Negeri " + std::to_string(i % 40 + 1) + " Yogyakarta"},
             {"major", i % 2 ? "Rekayasa Perangkat Lunak" : "Teknik Komputer dan Jaringan"},
             {"attendance_percent", i % 4 ? json(70.0 + i % 30 + 0.5) : json(std::to_string(i % 100))},
             {"grade", i % 5 ? json(80 + i % 20) : json(nullptr)},
             {"attendance_today",
              {{"date", "2024-05-02"},
               {"check_in_time", clock(420 + i % 90)},
               {"check_out_time", i % 2 ? json(clock(960 + i % 60)) : json(nullptr)}}}});
    }
    json trend = json::array();
    // Adding 100 and dropping the first digit pads the day to two places: day 3 becomes "103",
    // then "03".
    for (int day = 1; day <= 30; ++day)
        trend.push_back({{"date", "2024-05-" + std::to_string(100 + day).substr(1)},
                         {"avg_check_in_time", clock(440 + day)},
                         {"avg_check_out_time", clock(970 + day)},
                         {"check_in_count", 9000 + day},
                         {"check_out_count", 8800 + day}});
    return json{{"success", true}, {"data", {{"participants", list}, {"attendance_trend", trend}}}}.dump();
}

// Each of the 10,000 entries carries three files, so nested arrays make up much of this body.
// Entries with i divisible by 3 are reviewed and have a grade, rating and note; in the others
// these three are null.
std::string logbooksBody() {
    json list = json::array();
    for (int i = 0; i < 10000; ++i) {
        json files = json::array();
        for (int f = 0; f < 3; ++f)
            files.push_back(
                {{"name", "bukti-" + std::to_string(i) + "-" + std::to_string(f) + ".pdf"},
                 {"url", "https://cdn.lumora.id/evidence/" + std::to_string(i) + "/" + std::to_string(f)},
                 {"mime_type", f == 2 ? "image/jpeg" : "application/pdf"},
                 {"file_size", 20480 + i * 3 + f}});
        list.push_back(
            {{"id", i + 1},
             {"participant", personName(i)},
             {"title", "Laporan harian ke-" + std::to_string(i % 90 + 1)},
             {"summary",
              "Mengerjakan modul presensi, memperbaiki validasi formulir dan menulis pengujian unit "
              "untuk layanan pengguna."},
             {"evidence_files", files},
             {"evidence", nullptr},
             {"review_status", i % 3 ? "MENUNGGU_REVIEW" : "dinilai"},
             {"date", "2024-05-02"},
             {"grade", i % 3 ? json(nullptr) : json("A")},
             {"field_rating", i % 3 ? json(nullptr) : json(4)},
             {"note", i % 3 ? json(nullptr) : json("Bagus, lanjutkan.")},
             {"participant_comment", nullptr},
             {"participant_commented_at", nullptr}});
    }
    return json{{"success", true}, {"data", {{"logbooks", list}}}}.dump();
}

// A tenth as many records as the other two bodies. The phone number sits under "no_hp" while
// "phone" is null.
std::string mentorsBody() {
    json list = json::array();
    for (int i = 0; i < 1000; ++i) {
        json certifications = json::array();
        for (int c = 0; c < 3; ++c)
            certifications.push_back({{"name", "Sertifikasi Kompetensi " + std::to_string(c + 1)},
                                      {"issuer", c % 2 ? "BNSP" : "Kementerian Ketenagakerjaan"}});
        list.push_back({{"id", i + 1},
                        {"name", personName(i)},
                        {"email", "mentor" + std::to_string(i) + "@lumora.id"},
                        {"phone", nullptr},
                        {"no_hp", "0813" + std::to_string(20000000 + i)},
                        {"profile_photo", "https://cdn.lumora.id/mentors/" + std::to_string(i) + ".jpg"},
                        {"nip", "19870" + std::to_string(100000 + i)},
                        {"bidang", "Teknologi Informasi"},
                        {"posisi_jabatan", "Pranata Komputer Ahli Muda"},
                        {"certifications", certifications}});
    }
    return json{{"success", true}, {"data", {{"mentors", list}}}}.dump();
}

// The reader over an answer's bytes, as the shell does after each reload: the body arrives in a
// QByteArray of its own, which the document takes over unparsed (made outside the measured time, as
// the network makes it); the reader checks and reads it in one pass. The records are dropped when the
// next reload replaces them (inside it).
template <typename Read> void readAnswer(benchmark::State& state, const std::string& bytes, Read read) {
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray body;
        body.reserve(qsizetype(bytes.size() + simdjson::SIMDJSON_PADDING));
        body.append(bytes.data(), qsizetype(bytes.size()));
        state.ResumeTiming();
        auto records = read(JsonDocument::unchecked(std::move(body)));
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The floor: simdjson's DOM parse alone, its parser kept warm between runs.
void rawParse(benchmark::State& state, const std::string& bytes) {
    simdjson::dom::parser parser;
    for (auto _ : state) {
        // An element points into the parser's own document, which the next parse overwrites, so
        // root must not outlive its iteration.
        simdjson::dom::element root;
        if (parser.parse(bytes.data(), bytes.size()).get(root) != simdjson::SUCCESS)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Each benchmark runs several times; the machine is shared, so both sides of a ratio take their
// fastest run (the one least disturbed by other processes) rather than whichever ran last.
constexpr int repetitions = 5;

// Keeps each benchmark's least CPU time per iteration so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by the registered name, such as "mentors/read". The values are in the unit each
    // benchmark was registered with, here microseconds, which main prints as "us"; both sides of a
    // ratio must share that unit.
    std::map<std::string, double> nanoseconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Repetitions also yield aggregate rows such as mean and standard deviation. A
            // deviation is usually far below any real time and would win the minimum, so only true
            // iterations count; a run with an error leaves no figure.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            const auto known = nanoseconds.find(name);
            const double time = run.GetAdjustedCPUTime();
            if (known == nanoseconds.end() || time < known->second)
                nanoseconds[name] = time;
        }
        // The base class prints the usual table; without this call only the ratios would appear.
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    // The map sorts by key, so the ratios come out as logbooks, mentors, participants.
    const std::map<std::string, std::string> bodies = {
        {"participants", participantsBody()}, {"logbooks", logbooksBody()}, {"mentors", mentorsBody()}};

    for (const auto& [name, bytes] : bodies) {
        benchmark::RegisterBenchmark((name + "/raw_parse").c_str(), rawParse, bytes)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(repetitions);
        // The lambda runs long after this loop has ended, so it holds its own copy of the name.
        benchmark::RegisterBenchmark((name + "/read").c_str(),
                                     [name = name](benchmark::State& state, const std::string& b) {
                                         // The reader is chosen before the timed loop starts. Any
                                         // name other than the first two falls through to the
                                         // mentors reader, so a new body needs a branch of its
                                         // own.
                                         if (name == "participants")
                                             readAnswer(state, b, readWindowsParticipants);
                                         else if (name == "logbooks")
                                             readAnswer(state, b, readWindowsLogbooks);
                                         else
                                             readAnswer(state, b, readWindowsMentors);
                                     },
                                     bytes)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(repetitions);
    }

    // Takes the library's own flags, such as a benchmark filter, out of the arguments, so it must
    // come before the run.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nread time / raw simdjson DOM parse of the same bytes (target <= %.1f)\n", targetRatio);
    for (const auto& [name, bytes] : bodies) {
        const auto read = reporter.nanoseconds.find(name + "/read");
        const auto raw = reporter.nanoseconds.find(name + "/raw_parse");
        // A filter or a failed run can leave either side without a figure; that answer then gets
        // no ratio and no aim row.
        if (read == reporter.nanoseconds.end() || raw == reporter.nanoseconds.end())
            continue;
        // Less is better: a read of 300 us over a raw parse of 200 us gives 1.50, within the
        // target. A ratio exactly at the target still passes, here and in printAim().
        const double ratio = read->second / raw->second;
        std::printf("%-13s %6.2f  (%zu bytes, read %.0f us, raw parse %.0f us CPU, best of %d)%s\n",
                    name.c_str(), ratio, bytes.size(), read->second, raw->second, repetitions,
                    ratio <= targetRatio ? "" : "  ABOVE TARGET");
        lumora::bench::printAim(("reading " + name + " / raw simdjson parse").c_str(), ratio, "x",
                                targetRatio);
    }
    // A figure over its aim is reported, never a failure: the run itself went well.
    return 0;
}
