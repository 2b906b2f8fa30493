// WebRequest in the browser: the page's own fetch through emscripten_fetch.
// There is no worker thread: the browser answers between frames on the main
// thread, so the request is done (or has failed) by the time a later frame
// polls it. The worker and Run() of the desktop backend stay unused here.

#include <emscripten/fetch.h>

#include <cstring>

#include "engine/net/WebRequest.h"

// The fetch in flight; null once it has ended and been closed.
struct WebRequest::Transfer {
    emscripten_fetch_t* fetch = nullptr;
    // The request headers as fetch takes them: name, value, ..., null.
    const char* headers[3] = {"Content-Type", nullptr, nullptr};
};

namespace {

WebRequest* Owner(emscripten_fetch_t* fetch) { return static_cast<WebRequest*>(fetch->userData); }

}  // namespace

WebRequest::WebRequest(std::string url, double timeoutSeconds) : url_(std::move(url)) { Begin(timeoutSeconds); }

WebRequest::WebRequest(std::string url, double timeoutSeconds, std::string postBody, std::string contentType)
    : url_(std::move(url)), postBody_(std::move(postBody)), contentType_(std::move(contentType)) {
    Begin(timeoutSeconds);
}

void WebRequest::Begin(double timeoutSeconds) {
    transfer_ = std::make_unique<Transfer>();
    Run(timeoutSeconds);
}

WebRequest::~WebRequest() { Abort(); }

// Closing a fetch in flight makes emscripten report it through onerror at
// once, while this request still exists; that call ends it as "Aborted".
void WebRequest::Abort() {
    cancel_.store(true);
    if (transfer_ && transfer_->fetch) {
        emscripten_fetch_t* fetch = transfer_->fetch;
        transfer_->fetch = nullptr;
        emscripten_fetch_close(fetch);
    }
    if (!isDone()) {
        error_ = "Aborted";
        done_.store(true, std::memory_order_release);
    }
}

// Starts the fetch; its callbacks fill the body, status and error.
void WebRequest::Run(double timeoutSeconds) {
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, contentType_.empty() ? "GET" : "POST");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    if (!contentType_.empty()) {
        transfer_->headers[1] = contentType_.c_str();
        attributes.requestHeaders = transfer_->headers;
        attributes.requestData = postBody_.data();
        attributes.requestDataSize = postBody_.size();
    }
    if (timeoutSeconds > 0) attributes.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds * 1000);
    attributes.userData = this;
    attributes.onprogress = [](emscripten_fetch_t* fetch) {
        WebRequest* request = Owner(fetch);
        request->downloaded_.store(fetch->dataOffset + fetch->numBytes, std::memory_order_relaxed);
        if (fetch->totalBytes > 0) request->expected_.store(fetch->totalBytes, std::memory_order_relaxed);
    };
    attributes.onsuccess = [](emscripten_fetch_t* fetch) {
        WebRequest* request = Owner(fetch);
        const auto* data = reinterpret_cast<const std::uint8_t*>(fetch->data);
        request->body_.assign(data, data + fetch->numBytes);
        request->responseCode_ = fetch->status;
        request->downloaded_.store(request->body_.size(), std::memory_order_relaxed);
        request->transfer_->fetch = nullptr;
        request->done_.store(true, std::memory_order_release);
        emscripten_fetch_close(fetch);
    };
    attributes.onerror = [](emscripten_fetch_t* fetch) {
        WebRequest* request = Owner(fetch);
        const bool closing = request->transfer_->fetch == nullptr;
        request->responseCode_ = closing ? 0 : fetch->status;
        if (request->cancel_.load())
            request->error_ = "Aborted";
        else if (fetch->status >= 400)
            request->error_ = "HTTP " + std::to_string(fetch->status);
        else
            request->error_ = fetch->statusText[0] ? fetch->statusText : "Could not connect";
        request->done_.store(true, std::memory_order_release);
        if (!closing) {
            request->transfer_->fetch = nullptr;
            emscripten_fetch_close(fetch);
        }
    };
    transfer_->fetch = emscripten_fetch(&attributes, url_.c_str());
    if (!transfer_->fetch && !isDone()) {
        error_ = "Could not create a web request";
        done_.store(true, std::memory_order_release);
    }
}
