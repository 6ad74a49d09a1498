#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rd {

// A shared, read-only asset (an audio clip, a mesh, a picture) referenced by name from scene
// data. Each asset class names its kind (`static constexpr const char* kAssetKind`) and a
// platform module supplies its loader through AssetProvider.
template <class A> class Asset {
public:
    Asset() = default;
    Asset(std::shared_ptr<const A> asset, std::string name)
        : asset_(std::move(asset)), name_(std::move(name)) {}

    const A* get() const { return asset_.get(); }
    const A* operator->() const { return asset_.get(); }
    const A& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::string& name() const { return name_; }
    const std::shared_ptr<const A>& shared() const { return asset_; }

    // Looks the asset up by name through its provider; empty (with an error) when unknown.
    static Asset load(std::string_view name, std::string* error = nullptr);

private:
    std::shared_ptr<const A> asset_;
    std::string name_;
};

// Where assets of one kind come from. `exists` may be called from the loading thread, so it
// must not build anything; `load` runs on the main thread.
template <class A> struct AssetProvider {
    static std::function<bool(std::string_view)>& exists() {
        static std::function<bool(std::string_view)> f;
        return f;
    }
    static std::function<std::shared_ptr<const A>(std::string_view)>& load() {
        static std::function<std::shared_ptr<const A>(std::string_view)> f;
        return f;
    }
};

template <class A> Asset<A> Asset<A>::load(std::string_view name, std::string* error) {
    auto& loader = AssetProvider<A>::load();
    if (!loader) {
        if (error) *error = std::string("no ") + A::kAssetKind + " assets are available";
        return {};
    }
    auto asset = loader(name);
    if (!asset) {
        if (error) *error = std::string("no ") + A::kAssetKind + " named '" + std::string(name) + "'";
        return {};
    }
    return Asset(std::move(asset), std::string(name));
}

} // namespace rd
