#pragma once
// The typed request record callers hold: LM_Asset plus the typed result
// `dataT`, typed completion callbacks and an optional cache dictionary of
// the caller's into which the result is put under `localId`.
//
//     auto request = Lumoras::Load_AssetBundle<AssetBundlePtr>("bg/bg3");
//     request->Set_Priority(5).Set_OnComplete([](const AssetBundlePtr& b) { ... });
//     co_await request->Wait();
//     if (!request->isError()) Use(request->dataT);
//
// Results arrive as LM_Object; the request accepts exactly the type T. An
// array type other than bytes (std::vector<E>) is also built from a loaded
// list of objects (std::vector<LM_Object>), keeping the elements that are
// exactly E at their positions.

#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "lumoras/LM_Asset.h"

class AssetBundle;
class Texture;
using AssetBundlePtr = std::shared_ptr<AssetBundle>;
using TexturePtr = std::shared_ptr<Texture>;
using Bytes = std::vector<std::uint8_t>;

namespace lm_detail {
template <class T> struct IsObjectArray : std::false_type {};
template <class E> struct IsObjectArray<std::vector<E>> : std::bool_constant<!std::is_same_v<E, std::uint8_t>> {
    using Element = E;
};
}  // namespace lm_detail

template <class T> class LM_AssetT : public LM_Asset {
public:
    using Cache = std::map<std::string, T>;

    LM_AssetT(std::string id, LM_AssetLocation where)
        : LM_Asset(std::move(id), where, std::type_index(typeid(T)), LM_TypeName(typeid(T))) {}

    LM_AssetT& Set_Priority(std::int32_t value) {
        SetPriority(value);
        return *this;
    }
    LM_AssetT& Set_CustomURL(const LM_CustomURL& custom) {
        SetCustomURL(custom);
        return *this;
    }
    LM_AssetT& Set_Validator(Validator validator) {
        SetValidator(std::move(validator));
        return *this;
    }
    LM_AssetT& Set_Hash128(const LM_Hash128& hash) {
        SetHash128(hash, std::is_same_v<T, AssetBundlePtr>);
        return *this;
    }
    // The caller's dictionary keeps the result under localId; the caller
    // shares ownership of it with the request.
    LM_AssetT& Set_Cache(std::shared_ptr<Cache> cache, const std::string& key) {
        if (Refused()) return *this;
        if (cacheT) {
            Log::Warning("CacheT already set!");
            return *this;
        }
        cacheT = std::move(cache);
        localId = key;
        if (log) log->localId = key;
        return *this;
    }
    // Pictures are decoded at most at size: a picture as large as it is drawn costs no detail.
    LM_AssetT& Set_PictureSize(PictureSize size) {
        if (!Refused()) pictureSize = size;
        return *this;
    }
    LM_AssetT& Set_TargetTexture(TexturePtr tex) {
        if (Refused()) return *this;
        if (!std::is_same_v<T, TexturePtr>) {
            Log::Warning("Set_TargetTexture only valid when loading a Texture, not " + typeName() + "!");
        } else if (tempTex) {
            Log::Warning("Temp Texture has already created! Can not set!");
        } else {
            tempTex = std::move(tex);
        }
        return *this;
    }
    LM_AssetT& Set_OnComplete(const typename LM_Event<const T&>::Handle& callback) {
        _onCompleteT.Add(callback);
        return *this;
    }
    LM_AssetT& Set_OnComplete(typename LM_Event<const T&>::Function callback) {
        _onCompleteT.Add(std::move(callback));
        return *this;
    }
    LM_AssetT& Set_OnError(const LM_Event<const std::string&>::Handle& callback) {
        _onError.Add(callback);
        return *this;
    }
    LM_AssetT& Set_OnError(LM_Event<const std::string&>::Function callback) {
        _onError.Add(std::move(callback));
        return *this;
    }
    LM_AssetT& Set_OnProgress(const LM_Event<float>::Handle& callback) {
        _onProgress.Add(callback);
        return *this;
    }
    LM_AssetT& Set_OnProgress(LM_Event<float>::Function callback) {
        _onProgress.Add(std::move(callback));
        return *this;
    }

    void Complete(const LM_Object& loaded) override {
        if (!loaded.has_value()) {
            Fail("Loaded is null (might because type mismatched)! " + typeName());
            return;
        }
        if (!Accept(loaded)) return;
        if (cacheT && !cacheT->count(localId)) (*cacheT)[localId] = dataT;
        if (CompleteProcess(dataT)) _onCompleteT.Invoke(dataT);
    }

    T dataT{};
    std::shared_ptr<Cache> cacheT;
    LM_Event<const T&> _onCompleteT;

private:
    // Takes the loaded object as dataT, or fails the request.
    bool Accept(const LM_Object& loaded) {
        if constexpr (lm_detail::IsObjectArray<T>::value) {
            if (const auto* list = std::any_cast<std::vector<LM_Object>>(&loaded)) {
                Log::Warning("Currently skip check array element");
                dataT = BuildArray(*list);
                Log::Info("data : " + LM_ObjectText(LM_Object(dataT)) + "  " + url() + "  " + typeName());
                return true;
            }
        }
        if (const T* value = std::any_cast<T>(&loaded)) {
            dataT = *value;
            return true;
        }
        Fail("Type missmatch! " + LM_ObjectText(loaded) + " is not of type " + typeName());
        return false;
    }

    static T BuildArray(const std::vector<LM_Object>& list) {
        using E = typename lm_detail::IsObjectArray<T>::Element;
        T array(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            if (const E* element = std::any_cast<E>(&list[i])) array[i] = *element;
        return array;
    }
};
