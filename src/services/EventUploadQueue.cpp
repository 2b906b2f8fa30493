/*
 * Copies whole lines of the log into outbox files and posts those files one after another.
 * Configure has to run first, as Seal and Update return at once without it. From then on Update
 * drives the work: it hands a finished request to Answered, and when nextSend_ is due it seals and
 * sends. The outbox folder itself is the queue, so SendNext lists it afresh and no copy is held in
 * memory.
 */
#include "services/EventUploadQueue.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <random>

#include "base/JsonRecord.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"

// Index: 1. configuration and the mark  2. cutting batches  3. sending  4. the frame loop

namespace fs = std::filesystem;

namespace {
constexpr int MarkVersion = 1;

std::string BatchId() {
    std::random_device seed;
    // Two draws fill both halves of the 64-bit seed, which lowers the chance of two batches
    // sharing an id.
    std::mt19937_64 bits((std::uint64_t(seed()) << 32) ^ seed());
    static constexpr char Hex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += Hex[bits() % 16];
    return id;
}

// The end in the log of an outbox file "<end>-<id>.json"; nothing for other names.
std::optional<std::uint64_t> EndOf(const fs::path& file) {
    const std::string name = file.filename().string();
    std::uint64_t end = 0;
    auto [at, fault] = std::from_chars(name.data(), name.data() + name.size(), end);
    // The name must go on with '-' right after the digits: "120-ab.json" gives 120, "120.json" and
    // "notes.json" give nothing. The end of the name is tested before *at is read.
    if (fault != std::errc() || at == name.data() + name.size() || *at != '-' || file.extension() != ".json")
        return std::nullopt;
    return end;
}

// A log that cannot be measured, such as one not written yet, counts as 0 bytes.
std::uint64_t SizeOf(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}
}  // namespace

// --- 1. Configuration and the mark ----------------------------------------------------------

void EventUploadQueue::Configure(Setup setup) {
    setup_ = std::move(setup);
    std::error_code ec;
    fs::create_directories(OutboxPath(), ec);
    LoadMark();
    configured_ = true;
    nextSend_ = Clock() + setup_.sendSeconds;
    // What an earlier run left queued goes at once.
    SendNext();
}

std::string EventUploadQueue::OutboxPath() const { return setup_.folder + "/" + OutboxFolderName; }

double EventUploadQueue::Clock() const { return Time::RealTimeSinceStart(); }

void EventUploadQueue::LoadMark() {
    const std::string path = setup_.folder + "/" + StateFileName;
    Json state;
    auto text = ReadTextFile(path);
    if (text && ParseJson(*text, state) && state.is_object() && state.value("version", 0) == MarkVersion &&
        state.contains("sealed") && state["sealed"].is_number_unsigned()) {
        sealed_ = state["sealed"].get<std::uint64_t>();
    } else {
        // First configured (or a lost mark): what the log held before is not this queue's.
        if (text) Log::Warning("Events upload: " + path + " is damaged; counting from the log's end");
        sealed_ = SizeOf(setup_.logPath);
    }
    for (const auto& file : Outbox())
        if (auto end = EndOf(file)) sealed_ = std::max(sealed_, *end);
    // With the mark at 500 and a log of 200 bytes, Seal would find nothing until the log passed
    // 500, and would then start in the middle of a line.
    if (sealed_ > SizeOf(setup_.logPath)) {
        Log::Warning("Events upload: the log is shorter than what was sent; counting from its start");
        sealed_ = 0;
    }
}

void EventUploadQueue::SaveMark() const {
    Json state = {{"version", MarkVersion}, {"sealed", sealed_}};
    WriteTextFileAtomically(setup_.folder + "/" + StateFileName, state.dump() + "\n");
}

// --- 2. Cutting batches ---------------------------------------------------------------------------

void EventUploadQueue::Seal() {
    if (!configured_) return;
    std::ifstream log(setup_.logPath, std::ios::binary);
    if (!log) return;
    log.seekg(std::streamoff(sealed_));
    std::string tail((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // Only complete lines are cut. With the mark at 100 and 45 bytes behind it whose last newline
    // is at index 29, 30 bytes are taken, the mark becomes 130 and the other 15 wait for a later
    // cut.
    const auto lastLine = tail.rfind('\n');
    if (lastLine == std::string::npos) return;
    tail.resize(lastLine + 1);

    Json events = Json::array();
    std::string error;
    for (size_t at = 0; at < tail.size();) {
        size_t end = tail.find('\n', at);
        Json event;
        // A damaged line still counts in tail.size(), so the mark passes it and it is not met
        // again.
        if (ParseJson(std::string_view(tail).substr(at, end - at), event, &error)) events.push_back(std::move(event));
        else Log::Warning("Events upload: a damaged line of the log is left out (" + error + ")");
        at = end + 1;
    }
    const std::uint64_t end = sealed_ + tail.size();
    const std::string id = BatchId();
    // The largest 64-bit number has 20 digits, and one more char ends the string. The padding with
    // zeros makes the order of names the order of ends, which Outbox relies on.
    char name[21];
    std::snprintf(name, sizeof name, "%020llu", static_cast<unsigned long long>(end));
    Json body = {{"batch", id}, {"events", std::move(events)}};
    // If this write fails, sealed_ and appended_ keep their values, and the next call cuts the
    // same bytes again under a new id.
    if (!WriteTextFileAtomically(OutboxPath() + "/" + name + "-" + id + ".json", body.dump())) return;
    sealed_ = end;
    SaveMark();
    appended_ = 0;
}

std::vector<std::string> EventUploadQueue::Outbox() const {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(OutboxPath(), ec))
        if (EndOf(entry.path())) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// --- 3. Sending -------------------------------------------------------------------------------------

void EventUploadQueue::SendNext() {
    if (request_ || setup_.url.empty()) return;
    for (const std::string& file : Outbox()) {
        auto body = ReadTextFile(file);
        // A file that cannot be read is passed over, so it does not hold up the batches behind it.
        if (!body) continue;
        sendingFile_ = file;
        request_ = WebRequest::Post(setup_.url, *body, "application/json", setup_.requestLimitSeconds);
        return;
    }
}

void EventUploadQueue::Answered() {
    const std::string error = request_->error();
    // The error is copied before the request is dropped, and the request is dropped before
    // SendNext, which does nothing while request_ is set.
    request_.reset();
    if (!error.empty()) {
        Log::Warning("Events upload to " + setup_.url + " failed: " + error + "; the batch stays queued");
        nextSend_ = Clock() + setup_.retrySeconds;
        return;
    }
    std::error_code ec;
    fs::remove(sendingFile_, ec);
    ++batchesSent;
    // After a success the next batch goes at once, so a backlog empties without waiting for
    // sendSeconds.
    SendNext();
}

void EventUploadQueue::Appended() {
    // Only a successful Seal sets the count back to 0, so after a failed one the next event tries
    // again.
    if (++appended_ < setup_.batchSize) return;
    Seal();
    SendNext();
}

// --- 4. The frame loop -------------------------------------------------------------------------------

void EventUploadQueue::Update() {
    if (!configured_) return;
    if (request_ && request_->isDone()) Answered();
    const double now = Clock();
    if (now >= nextSend_) {
        Seal();
        SendNext();
        nextSend_ = now + setup_.sendSeconds;
    }
    // An open request is polled every 0.05 seconds; otherwise the loop need not wake for the queue
    // before nextSend_.
    if (Engine* engine = Engine::Current()) engine->WakeIn(request_ ? 0.05 : std::max(0.0, nextSend_ - now));
}

void EventUploadQueue::OnApplicationPause(bool paused) {
    // Pausing only saves the batch to disk; sending is left to a later Update or to Configure at
    // the next start.
    if (paused) Seal();
}

void EventUploadQueue::OnApplicationQuit() { Seal(); }
