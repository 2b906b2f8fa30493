#pragma once
// Sends the local event log on to the game's server in batches, so that no
// event is lost or sent twice across restarts.
//
// The log is only appended to; the queue remembers how far it has been cut
// into batches ("events.upload": {"version":1,"sealed":<bytes of the log>}).
// Cutting a batch writes it to the outbox first, as the very body it is sent
// with, named by where it ends in the log:
//     events.outbox/<end>-<batch id>.json   {"batch":"<id>","events":[<event>, ...]}
// then moves the mark. A batch leaves the outbox only when the server has
// answered 2xx; one that fails stays and is sent again later, with the same id,
// which the server stores once. At start the mark is the larger of the state
// file's and the outbox's ends, so a cut interrupted before the mark moved is
// not cut twice.
//
// Batches are cut when `batchSize` events have been appended, every
// `sendSeconds`, and when the app is paused or quits; one request at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class WebRequest;

class EventUploadQueue : public Component {
public:
    static constexpr const char* StateFileName = "events.upload";
    static constexpr const char* OutboxFolderName = "events.outbox";

    struct Setup {
        std::string logPath;     // the local event log
        std::string folder;      // where the state file and the outbox live
        std::string url;         // the server's events address
        int batchSize = 50;
        double sendSeconds = 30;
        double retrySeconds = 30;
        double requestLimitSeconds = 10;
    };

    void Configure(Setup setup);
    // One event more in the log.
    void Appended();

    // Cuts what the log holds past the mark into a batch in the outbox.
    void Seal();
    // Batches waiting in the outbox, oldest first.
    std::vector<std::string> Outbox() const;
    std::uint64_t SealedBytes() const { return sealed_; }
    bool Sending() const { return request_ != nullptr; }
    int batchesSent = 0;

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void LoadMark();
    void SaveMark() const;
    void SendNext();
    void Answered();
    std::string OutboxPath() const;
    double Clock() const;

    Setup setup_;
    bool configured_ = false;
    std::uint64_t sealed_ = 0;
    int appended_ = 0;
    double nextSend_ = 0;
    std::shared_ptr<WebRequest> request_;
    std::string sendingFile_;
};
