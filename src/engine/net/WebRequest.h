#pragma once
// One HTTP(S) GET or POST, run on its own worker thread and polled from the
// main thread, the way a frame loop waits for it:
//
//     auto request = WebRequest::Get("http://127.0.0.1:8080/manifest", 3.0);
//     ... each frame: if (request->isDone()) Use(request->bytes(), request->error());
//
// Until isDone() is true the main thread reads only progress figures; once
// it is, the body, status code and error text are final and may be read.
// An error text is empty on success; HTTP statuses of 400 and above count as
// errors ("HTTP 404"). Destroying the request (or Abort) cancels the transfer
// and joins the worker. Signals are never used and proxies are ignored.
//
// The web build has no worker: the browser's fetch (WebRequestFetch.cpp)
// answers on the main thread between frames, so the same polling works.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class WebRequest {
public:
    // timeoutSeconds <= 0 means no time limit beyond the server's.
    static std::shared_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds = 0) {
        return std::shared_ptr<WebRequest>(new WebRequest(url, timeoutSeconds));
    }
    // Sends body with the given content type; the answer is read as for Get.
    static std::shared_ptr<WebRequest> Post(const std::string& url, std::string body, const std::string& contentType,
                                            double timeoutSeconds = 0) {
        return std::shared_ptr<WebRequest>(new WebRequest(url, timeoutSeconds, std::move(body), contentType));
    }
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Fraction of the body received, 0 while the size is unknown.
    float progress() const {
        const auto expected = expected_.load(std::memory_order_relaxed);
        if (isDone()) return 1.0f;
        return expected == 0 ? 0.0f : float(downloadedBytes()) / float(expected);
    }
    std::uint64_t downloadedBytes() const { return downloaded_.load(std::memory_order_relaxed); }

    // Final once isDone().
    const std::string& error() const { return error_; }
    long responseCode() const { return responseCode_; }
    const std::vector<std::uint8_t>& bytes() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }

    // Stops the transfer; the request ends with the error "Aborted".
    void Abort();

private:
    struct Transfer;
    WebRequest(std::string url, double timeoutSeconds);
    WebRequest(std::string url, double timeoutSeconds, std::string postBody, std::string contentType);
    void Begin(double timeoutSeconds);
    void Run(double timeoutSeconds);

    std::string url_;
    // A POST's body and its content type; no content type means a GET.
    std::string postBody_;
    std::string contentType_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancel_{false};
    std::atomic<std::uint64_t> downloaded_{0};
    std::atomic<std::uint64_t> expected_{0};
    std::unique_ptr<Transfer> transfer_;
    std::string error_;
    long responseCode_ = 0;
    std::vector<std::uint8_t> body_;
    std::thread worker_;
};
