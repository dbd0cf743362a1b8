/*
 * Plays the part of a native ad service on the desktop. CreateNativeAdLoader hands out loaders
 * tied to this object; Request counts and records a load and arms a timer, and Answer then either
 * raises the loader's failure event or picks a creative, wraps it in an ad and raises the loaded
 * event. Each ad unit can override the default fill, failure message and latency, which come from
 * the settings and can be changed while running. It must be owned by a shared_ptr, since loaders
 * and timers refer to it weakly.
 */
#include "platform/ads/DesktopMobileAds.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/Content.h"
#include "engine/core/FileUtil.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "platform/ads/DesktopNativeAdLoader.h"
#include "platform/DesktopPlatformServices.h"
#include "platform/ServiceSettings.h"

namespace platform {

DesktopMobileAds& DesktopMobileAds::Current() { return DesktopPlatformServices::Current().DesktopAdsSdk(); }

namespace {
constexpr const char* MOBILE_ADS_SECTION = "mobileAds";

// Tries each asset in turn, which relies on the enum values running from 0 to
// NATIVE_AD_ASSET_COUNT - 1 without gaps. The match is exact.
std::optional<NativeAdAsset> ParseAsset(const std::string& name) {
    for (size_t i = 0; i < NATIVE_AD_ASSET_COUNT; ++i) {
        auto asset = static_cast<NativeAdAsset>(i);
        if (name == NativeAdAssetName(asset)) return asset;
    }
    return std::nullopt;
}

}  // namespace

DesktopMobileAds::DesktopMobileAds(const std::string& dataFolder)
    : records(engine::FileUtil::Join(dataFolder, RECORDS_FILE)),
      defaultFill(ServiceSettings::Get<bool>(MOBILE_ADS_SECTION, "fill", true)),
      defaultFailMessage(ServiceSettings::Get<std::string>(MOBILE_ADS_SECTION, "failMessage", DEFAULT_FAIL_MESSAGE)),
      defaultLatency(std::max(0.0, ServiceSettings::Get<double>(MOBILE_ADS_SECTION, "latencySeconds", 1.0))) {
    const nlohmann::json& section = ServiceSettings::Section(MOBILE_ADS_SECTION);
    // A list set here takes precedence: NextCreative reads CREATIVES_FILE only while creativeList
    // is unset.
    if (auto c = section.find("creatives"); c != section.end()) {
        std::string problems;
        creativeList = NativeAdCreative::ListOf(*c, "mobileAds.creatives", problems);
        if (!problems.empty()) engine::Log::Error("Mobile ads settings: " + problems);
    }
    if (auto u = section.find("units"); u != section.end() && u->is_object())
        for (const auto& [id, value] : u->items()) ReadUnit(id, value);
}

// Reads each field on its own, so one that is absent or of the wrong type leaves the unit on the
// default without affecting the others.
void DesktopMobileAds::ReadUnit(const std::string& id, const nlohmann::json& value) {
    if (!value.is_object()) {
        engine::Log::Warning("Mobile ads settings: units." + id + " is not an object; defaults apply");
        return;
    }
    Unit& unit = UnitOf(id);
    if (auto f = value.find("fill"); f != value.end() && f->is_boolean()) unit.fill = f->get<bool>();
    if (auto m = value.find("failMessage"); m != value.end() && m->is_string()) unit.failMessage = m->get<std::string>();
    if (auto l = value.find("latencySeconds"); l != value.end() && l->is_number()) unit.latency = std::max(0.0, l->get<double>());
    if (auto c = value.find("creative"); c != value.end() && c->is_string()) unit.creative = c->get<std::string>();
    if (auto r = value.find("refuse"); r != value.end() && r->is_array()) {
        for (const auto& name : *r) {
            // A bad entry in "refuse" is logged and skipped; the remaining names still count.
            auto asset = name.is_string() ? ParseAsset(name.get<std::string>()) : std::nullopt;
            if (asset) unit.refused.insert(*asset);
            else engine::Log::Warning("Mobile ads settings: units." + id + ".refuse: " + engine::JsonText::Quote(name) + " is no asset area");
        }
    }
}

std::shared_ptr<NativeAdLoader> DesktopMobileAds::CreateNativeAdLoader(const std::string& adUnitId) {
    // The loader gets a weak pointer, so an app that keeps a loader does not keep this object
    // alive.
    return std::make_shared<DesktopNativeAdLoader>(adUnitId, weak_from_this());
}

void DesktopMobileAds::Record(nlohmann::json fields) { records.Append(fields); }

// The request's content is not used. The latency is fixed now, but fill, message and creative are
// looked up in Answer, so SetFill and SetFail also decide requests that are still waiting.
void DesktopMobileAds::Request(const std::shared_ptr<DesktopNativeAdLoader>& loader, const AdRequest&) {
    Unit& unit = UnitOf(loader->AdUnitId());
    ++unit.requests;
    Record({{"call", "LoadAd"}, {"adUnit", loader->AdUnitId()}});
    std::weak_ptr<DesktopMobileAds> weak = weak_from_this();
    // The loader is held until the answer: the app need not keep it for its request to be answered.
    engine::MainThreadDispatcher::PostDelayed(unit.latency.value_or(defaultLatency), [weak, loader] {
        if (auto self = weak.lock()) self->Answer(loader);
    });
}

void DesktopMobileAds::Answer(const std::shared_ptr<DesktopNativeAdLoader>& loader) {
    const Unit& unit = UnitOf(loader->AdUnitId());
    // The text stays empty as long as an ad can be served; both a unit set to fail and a creative
    // that cannot be loaded fill it in and end in the same failure event.
    std::string failure;
    if (!unit.fill.value_or(defaultFill)) failure = unit.failMessage.value_or(defaultFailMessage);
    std::shared_ptr<const NativeAdCreative> creative;
    if (failure.empty()) {
        std::string error;
        creative = NextCreative(unit, error);
        if (!creative) {
            engine::Log::Error("Mobile ads: " + error);
            failure = "Internal error: no creative to serve";
        }
    }
    if (!failure.empty()) {
        Record({{"event", "FailedToLoad"}, {"adUnit", loader->AdUnitId()}, {"message", failure}});
        loader->FailedToLoad.Invoke(failure);
        return;
    }
    auto ad = std::make_shared<DesktopNativeAd>(creative, loader, unit.refused);
    // The list holds weak pointers so that it does not prolong an ad's life. Entries of ads that
    // are gone are dropped before each addition, which keeps the list from growing over a long
    // run.
    std::erase_if(served, [](const std::weak_ptr<DesktopNativeAd>& w) { return w.expired(); });
    served.push_back(ad);
    Record({{"event", "NativeAdLoaded"}, {"adUnit", loader->AdUnitId()}, {"creative", creative->path}});
    // The event hands over the base type, so the app sees a NativeAd and not the desktop class.
    std::shared_ptr<NativeAd> handed = ad;
    loader->NativeAdLoaded.Invoke(handed);
}

std::shared_ptr<const NativeAdCreative> DesktopMobileAds::NextCreative(const Unit& unit, std::string& error) {
    // A creative named for the unit is served each time and does not use up a turn of the shared
    // list.
    if (!unit.creative.empty()) return NativeAdCreative::Load(unit.creative, error);
    if (!creativeList) {
        std::string problems;
        creativeList = NativeAdCreative::ReadList(CREATIVES_FILE, problems);
        if (!problems.empty()) engine::Log::Error("Mobile ads: " + problems);
    }
    if (creativeList->empty()) {
        error = "no test creatives to serve (" + std::string(CREATIVES_FILE) + " or the \"creatives\" setting)";
        return nullptr;
    }
    // Units without a creative of their own share one rotation: with two paths, three answers
    // serve the first, the second and the first again. The turn passes even if loading the path
    // fails.
    const std::string& path = (*creativeList)[nextCreative++ % creativeList->size()];
    return NativeAdCreative::Load(path, error);
}

void DesktopMobileAds::SetFill(const std::string& unit) {
    if (!unit.empty()) {
        UnitOf(unit).fill = true;
        return;
    }
    defaultFill = true;
    // With the overrides cleared, every unit follows the default again; latencies and failure
    // messages are left as they are.
    for (auto& [id, u] : units) u.fill.reset();
}

// For one unit the message is stored beside its fill. For all units the overrides of both are
// cleared, as a unit's old message would otherwise win over the new default in Answer.
void DesktopMobileAds::SetFail(const std::string& unit, const std::string& message) {
    if (!unit.empty()) {
        UnitOf(unit).fill = false;
        UnitOf(unit).failMessage = message;
        return;
    }
    defaultFill = false;
    defaultFailMessage = message;
    for (auto& [id, u] : units) {
        u.fill.reset();
        u.failMessage.reset();
    }
}

void DesktopMobileAds::SetLatency(const std::string& unit, double seconds) {
    // A negative delay counts as none.
    seconds = std::max(0.0, seconds);
    if (!unit.empty()) {
        UnitOf(unit).latency = seconds;
        return;
    }
    defaultLatency = seconds;
    for (auto& [id, u] : units) u.latency.reset();
}

// Looks the unit up without creating it; one that was never seen has zero requests.
int DesktopMobileAds::Requests(const std::string& unit) const {
    auto it = units.find(unit);
    return it == units.end() ? 0 : it->second.requests;
}

// Returns the served ads that still exist, oldest first. The result owns them too, so they live at
// least as long as the caller keeps it.
std::vector<std::shared_ptr<DesktopNativeAd>> DesktopMobileAds::LiveAds() const {
    std::vector<std::shared_ptr<DesktopNativeAd>> out;
    for (const auto& w : served)
        if (auto ad = w.lock()) out.push_back(std::move(ad));
    return out;
}

}  // namespace platform
