/*
 * Runs one HTTP transfer with libcurl on its own thread. The constructors start the worker at
 * once; it sets the options, loops until the transfer ends or is cancelled, then fills in the
 * response code and error and sets done_ last. Progress and cancelling go through atomics, while
 * the body, code and error are plain fields, to be read by other threads only once done_ is seen.
 * The destructor joins the worker, which uses this object's members.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <mutex>

// The curl handles of one transfer. The multi handle lets Abort wake the
// worker at once instead of waiting for curl's next timer.
struct WebRequest::Transfer {
    // Each pointer carries curl's own cleanup call. Run detaches easy from multi before it ends.
    std::unique_ptr<CURL, void (*)(CURL*)> easy{curl_easy_init(), curl_easy_cleanup};
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi{curl_multi_init(), curl_multi_cleanup};
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers{nullptr, curl_slist_free_all};
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

void GlobalInit() {
    // Requests may start on several threads; the others wait here until the first has finished the
    // setup.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Append(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::vector<std::uint8_t>*>(user);
    body->insert(body->end(), data, data + size * count);
    // Any other count would make curl fail the transfer.
    return size * count;
}

}  // namespace

WebRequest::WebRequest(std::string url, double timeoutSeconds) : url_(std::move(url)) { Begin(timeoutSeconds); }

WebRequest::WebRequest(std::string url, double timeoutSeconds, std::string postBody, std::string contentType)
    : url_(std::move(url)), postBody_(std::move(postBody)), contentType_(std::move(contentType)) {
    Begin(timeoutSeconds);
}

void WebRequest::Begin(double timeoutSeconds) {
    GlobalInit();
    // Created before the thread starts, as both the worker and Abort use it.
    transfer_ = std::make_unique<Transfer>();
    worker_ = std::thread([this, timeoutSeconds] { Run(timeoutSeconds); });
}

WebRequest::~WebRequest() {
    // Without the abort, join would wait for the whole transfer.
    Abort();
    if (worker_.joinable()) worker_.join();
}

void WebRequest::Abort() {
    // The flag is set before the wakeup, so the woken worker sees it.
    cancel_.store(true);
    if (transfer_ && transfer_->multi) curl_multi_wakeup(transfer_->multi.get());
}

void WebRequest::Run(double timeoutSeconds) {
    CURL* easy = transfer_->easy.get();
    CURLM* multi = transfer_->multi.get();
    if (!easy || !multi) {
        error_ = "Could not create a web request";
        done_.store(true, std::memory_order_release);
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    // Keeps curl from using signals for timeouts, which does not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The star matches every host, so no proxy is used, even one set in the environment.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer_->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body_);
    // 1.5 becomes 1500 ms; zero or less sets no limit on the whole transfer.
    if (timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(timeoutSeconds * 1000));
    // The content type decides the method: when it is empty the request is a GET.
    if (!contentType_.empty()) {
        transfer_->headers.reset(curl_slist_append(nullptr, ("Content-Type: " + contentType_).c_str()));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer_->headers.get());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(postBody_.size()));
        // curl keeps this pointer without copying, so postBody_ must stay unchanged during the
        // transfer. The explicit size allows zero bytes in the body.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody_.data());
    }
    curl_multi_add_handle(multi, easy);

    int running = 1;
    while (running > 0 && !cancel_.load()) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        curl_off_t now = 0, total = 0;
        curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &now);
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        downloaded_.store(std::uint64_t(now), std::memory_order_relaxed);
        // curl gives -1 for an unknown length, which leaves expected_ as it was.
        if (total > 0) expected_.store(std::uint64_t(total), std::memory_order_relaxed);
        // Sleeps until there is traffic, Abort wakes it or a second has passed.
        if (running > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Stands if the loop stops before curl reports a result. A transfer that ended before the
    // cancel keeps its own result.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE) result = message->data.result;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode_);
    curl_multi_remove_handle(multi, easy);

    if (cancel_.load() && result == CURLE_ABORTED_BY_CALLBACK)
        error_ = "Aborted";
    else if (result != CURLE_OK)
        error_ = transfer_->errorBuffer[0] ? transfer_->errorBuffer : curl_easy_strerror(result);
    else if (responseCode_ >= 400)
        error_ = "HTTP " + std::to_string(responseCode_);
    downloaded_.store(body_.size(), std::memory_order_relaxed);
    // The release order makes the fields written above visible to a thread that reads done_ with
    // acquire.
    done_.store(true, std::memory_order_release);
}
