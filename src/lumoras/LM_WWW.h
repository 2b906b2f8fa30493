#pragma once
// A download as a result loader: fetches url (optionally within `timeout`
// seconds of real time) and converts the body to T: text (std::string),
// bytes, or a bundle (AssetBundlePtr). At most five downloads run at once.
//
//     auto download = LM_WWW<std::string>::Create(url, 3.0f);
//     download->SetOnComplete([](const std::string& text) { ... });
//     download->StartRoutine();

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "lumoras/AssetBundle.h"
#include "lumoras/LM_AssetT.h"
#include "lumoras/LM_ResultLoader.h"

template <class T> class LM_WWW : public LM_ResultLoader<T, LM_WWW<T>> {
    using Base = LM_ResultLoader<T, LM_WWW<T>>;

public:
    // A request already made may be given; otherwise Start makes one.
    static std::shared_ptr<LM_WWW> Create(std::string url, float timeout = 0,
                                          std::shared_ptr<WebRequest> existing = nullptr) {
        auto loader = std::make_shared<LM_WWW>();
        loader->url = std::move(url);
        loader->timeout = timeout;
        loader->www = std::move(existing);
        return loader;
    }
    std::string ToString() const override { return "LM_WWW<" + LM_TypeName(typeid(T)) + "> " + url; }

    void Update() override {
        if (!www->isDone()) {
            this->onProgress.Invoke(www->progress());
            if (timeout > 0 && Time::RealTimeSinceStart() - stTime >= timeout) {
                this->error = "Timeout loading \n" + url;
                www.reset();
                this->EndRoutine();
            }
            return;
        }
        this->ReturnCounter();
        this->EndRoutine();
    }

    std::string url;
    std::shared_ptr<WebRequest> www;
    float timeout = 0;
    double stTime = 0;

protected:
    void Start() override {
        if (!www) www = WebRequest::Get(url);
        stTime = Time::RealTimeSinceStart();
        Base::Start();
    }
    void End() override {
        Convert();
        Base::End();
        www.reset();
    }

private:
    void Convert() {
        if (!this->error.empty() || !www || !www->error().empty()) {
            if (this->error.empty()) this->error = www->error() + "\n" + url;
            Log::Warning("Error loading dataT : " + this->error);
            return;
        }
        if constexpr (std::is_same_v<T, std::string>)
            this->dataT = www->text();
        else if constexpr (std::is_same_v<T, Bytes>)
            this->dataT = www->bytes();
        else if constexpr (std::is_same_v<T, AssetBundlePtr>) {
            this->dataT = AssetBundle::FromBytes(www->bytes());
            if (!this->dataT) this->error = "Not an AssetBundle: " + url;
        } else
            this->error = "Unsupport loading files of type <" + LM_TypeName(typeid(T)) + ">";
    }
};
