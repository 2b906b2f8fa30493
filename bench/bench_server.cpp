// solitaire-server under load on 127.0.0.1, against 100,000 stored wins:
// verified submissions per second and leaderboard reads per second (keep-alive
// connections), each with its p99 latency, over SQLite and over PostgreSQL.
// The server runs pinned to one core (taskset); the load comes from client
// threads on the others.
//
//   bench_server [--seconds N] [--clients N] [--runs N] [--backend sqlite|postgres|both]
//
// Each run measures submissions, then reads; the median of the runs is
// printed last (other work on the machine moves single runs a lot). Beside
// each rate, the server's processor time per request: the rate a whole free
// core would give is a million over it.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <random>
#include <thread>

#include <unistd.h>

#include <httplib.h>

#include "base/JsonRecord.h"
#include "model/CatalogueFile.h"
#include "server/PostgresConnection.h"
#include "server/SqliteConnection.h"
#include "server/Storage.h"
#include "server/SubmissionReader.h"
#include "server/WinVerifier.h"
#include "server/ChildProcess.h"
#include "server/PostgresInstance.h"

namespace fs = std::filesystem;

namespace {
constexpr int StoredWins = 100000;
constexpr int Deals = 1000;    // the stored wins spread over the first deals of draw one
constexpr int Players = 20000;
constexpr const char* ServerCore = "1";

struct Figures {
    double perSecond = 0;
    double p99Ms = 0;
    long failures = 0;
    // The server's processor time per request: what it costs whatever share of
    // its core the rest of the machine leaves it.
    double cpuUs = 0;
};

// The processor time a process has used so far (all its threads, user and system).
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses: state is the 3rd, utime the 14th, stime the 15th.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::vector<std::string> values((std::istream_iterator<std::string>(fields)), std::istream_iterator<std::string>());
    if (values.size() < 13) return 0;
    return (std::stod(values[11]) + std::stod(values[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The first Deals lines of the shipped draw-one catalogue that a player can play as they stand.
std::vector<std::pair<int, std::string>> PlayableWins(const GamePlayLvDatas& catalogue) {
    std::vector<std::pair<int, std::string>> wins;
    WinVerifier verifier;
    std::vector<std::vector<int>> codes;
    for (const auto& entry : catalogue.data) codes.push_back(entry.DeskCode);
    verifier.SetDeals(codes, {});
    for (int deal = 0; deal < Deals; ++deal) {
        const Json body = {{"player", "bench"}, {"name", "Bench"}, {"mode", 1}, {"seconds", 600},
                           {"line", ToJson(catalogue.data[static_cast<size_t>(deal)].WinMove)}};
        WinSubmission submission;
        VerifiedWin win;
        if (SubmissionReader::Read(body.dump(), submission).empty() && verifier.Verify(1, deal, submission, win).empty())
            wins.emplace_back(deal, body.dump());
    }
    return wins;
}

void Seed(ConnectionPool::Opener open, const GamePlayLvDatas& catalogue) {
    Storage storage(std::move(open));
    std::vector<std::string> lines;  // each deal's line as the storage keeps it
    for (int deal = 0; deal < Deals; ++deal) {
        WinSubmission line;
        SubmissionReader::Read(Json{{"player", "x"}, {"name", "x"}, {"mode", 1}, {"seconds", 9},
                                    {"line", ToJson(catalogue.data[static_cast<size_t>(deal)].WinMove)}}
                                   .dump(),
                               line);
        lines.push_back(line.lineText);
    }
    std::mt19937 random(7);
    std::vector<VerifiedWin> wins;
    for (int k = 0; k < StoredWins; ++k) {
        const int deal = static_cast<int>(random() % Deals);
        wins.push_back({1, deal, "p" + std::to_string(random() % Players), "Player", 1,
                        static_cast<int>(500 + random() % 4500), static_cast<int>(90 + random() % 120), 300,
                        lines[static_cast<size_t>(deal)]});
    }
    storage.Import(wins);
}

template <class Request> Figures Load(pid_t server, int port, int clients, double seconds, Request request) {
    const double cpuBefore = CpuSeconds(server);
    std::atomic<bool> stop{false};
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::atomic<long> failures{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            std::mt19937 random(static_cast<unsigned>(c + 1));
            while (!stop.load()) {
                const auto start = std::chrono::steady_clock::now();
                if (!request(client, random)) ++failures;
                latencies[static_cast<size_t>(c)].push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& thread : threads) thread.join();
    std::vector<double> all;
    for (const auto& list : latencies) all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    Figures figures;
    figures.perSecond = static_cast<double>(all.size()) / seconds;
    figures.p99Ms = all.empty() ? 0 : all[all.size() * 99 / 100];
    figures.failures = failures.load();
    figures.cpuUs = all.empty() ? 0 : (CpuSeconds(server) - cpuBefore) * 1e6 / static_cast<double>(all.size());
    return figures;
}

Figures Median(std::vector<Figures> runs) {
    auto middle = [&](auto field) {
        std::vector<double> values;
        for (const Figures& run : runs) values.push_back(run.*field);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    Figures median;
    median.perSecond = middle(&Figures::perSecond);
    median.p99Ms = middle(&Figures::p99Ms);
    median.cpuUs = middle(&Figures::cpuUs);
    for (const Figures& run : runs) median.failures += run.failures;
    return median;
}

void Print(const char* label, const Figures& submit, const Figures& read) {
    std::printf("%-18s submissions %6.0f/s p99 %5.2f ms %4.0f us cpu (%ld failed)   reads %6.0f/s p99 %5.2f ms %3.0f us cpu"
                " (%ld failed)\n",
                label, submit.perSecond, submit.p99Ms, submit.cpuUs, submit.failures, read.perSecond, read.p99Ms,
                read.cpuUs, read.failures);
}

// Each run submits for `seconds`, then reads for as long; the server keeps running between runs.
void Measure(const char* backend, std::vector<std::string> storageArgs, const std::vector<std::pair<int, std::string>>& wins,
             int clients, double seconds, int runs) {
    std::vector<std::string> argv = {"taskset", "-c", ServerCore, SOLITAIRE_SERVER_PROGRAM, "--port", "0", "--rate", "0",
                                     "--threads", std::to_string(clients), "--catalogues", SOLITAIRE_DATA_DIR};
    argv.insert(argv.end(), storageArgs.begin(), storageArgs.end());
    ChildProcess server(argv);
    const auto line = server.ReadLine(std::chrono::seconds(30));
    const std::string prefix = "listening on http://127.0.0.1:";
    if (!line || line->rfind(prefix, 0) != 0) {
        std::fprintf(stderr, "%s: the server did not start\n", backend);
        return;
    }
    const int port = std::stoi(line->substr(prefix.size()));
    std::atomic<long> serial{0};
    std::vector<Figures> submits, reads;
    for (int run = 0; run < runs; ++run) {
        submits.push_back(Load(server.Pid(), port, clients, seconds, [&](httplib::Client& client, std::mt19937& random) {
            const auto& [deal, body] = wins[random() % wins.size()];
            std::string named = body;
            named.replace(named.find("\"bench\""), 7, "\"n" + std::to_string(serial++) + "\"");
            auto answer = client.Post("/leaderboard/1/" + std::to_string(deal), named, "application/json");
            return answer && answer->status == 200;
        }));
        reads.push_back(Load(server.Pid(), port, clients, seconds, [&](httplib::Client& client, std::mt19937& random) {
            const std::string path = "/leaderboard/1/" + std::to_string(random() % Deals) +
                                     "?board=score&limit=20&player=p" + std::to_string(random() % Players);
            auto answer = client.Get(path);
            return answer && answer->status == 200;
        }));
        Print((std::string(backend) + " run " + std::to_string(run + 1)).c_str(), submits.back(), reads.back());
    }
    Print((std::string(backend) + " median").c_str(), Median(submits), Median(reads));
    server.Signal(SIGTERM);
    server.Wait(std::chrono::seconds(10));
}
}  // namespace

int main(int argc, char** argv) {
    double seconds = 5;
    int clients = 8;
    int runs = 3;
    std::string backend = "both";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seconds") seconds = std::stod(argv[i + 1]);
        else if (option == "--clients") clients = std::stoi(argv[i + 1]);
        else if (option == "--backend") backend = argv[i + 1];
        else if (option == "--runs") runs = std::max(1, std::stoi(argv[i + 1]));
    }
    GamePlayLvDatas catalogue;
    std::string error;
    if (!CatalogueFile::ReadFile(SOLITAIRE_DATA_DIR "/draw1.catalogue", catalogue, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const auto wins = PlayableWins(catalogue);
    std::printf("solitaire-server on core %s, %d clients with keep-alive, %.0f s each, %d runs, %d stored wins over %d deals\n",
                ServerCore, clients, seconds, runs, StoredWins, Deals);
    const fs::path folder = fs::temp_directory_path() / ("bench-server-" + std::to_string(getpid()));
    if (backend != "postgres") {
        const std::string file = (folder / "sqlite" / "solitaire.sqlite").string();
        fs::create_directories(folder / "sqlite");
        Seed([file] { return std::make_unique<SqliteConnection>(file); }, catalogue);
        Measure("SQLite", {"--data", (folder / "sqlite").string()}, wins, clients, seconds, runs);
    }
    if (backend != "sqlite") {
        std::string why;
        auto postgres = PostgresInstance::Start(&why);
        if (!postgres) {
            std::fprintf(stderr, "PostgreSQL skipped: %s\n", why.c_str());
        } else {
            const std::string conninfo = postgres->CreateDatabase("bench");
            Seed([conninfo] { return std::make_unique<PostgresConnection>(conninfo); }, catalogue);
            Measure("PostgreSQL", {"--postgres", conninfo}, wins, clients, seconds, runs);
        }
    }
    fs::remove_all(folder);
    return 0;
}
