/*
 * Carries out a script's ad commands on the ad service the engine holds. runAdCommand finds out
 * which kind of service it is and passes the line to fill, finish or close, which check the words
 * before they touch the service. A line that cannot run comes back as Malformed, an ad that is not
 * on screen as Failed. No frame runs here; the script driver runs one after a command that
 * succeeds.
 */
#include "app/script_ad_commands.h"

#include "engine/core/engine.h"
#include "engine/packages/ads/local_ad_service.h"
#include "engine/packages/ads/scripted_ad_service.h"

namespace aegis::app {
namespace {

AdCommandOutcome malformed(std::string why) { return {AdCommandOutcome::Malformed, {}, {}, std::move(why)}; }
AdCommandOutcome failed(std::string expected, std::string got) {
    return {AdCommandOutcome::Failed, std::move(expected), std::move(got), {}};
}

const char* describe(std::optional<AdFormat> shown) {
    if (!shown) return "no ad on screen";
    switch (*shown) {
    case AdFormat::Interstitial: return "an interstitial";
    case AdFormat::RewardedVideo: return "a rewarded video";
    case AdFormat::OfferWall: return "the offer wall";
    }
    return "?";
}

// The word count includes the command itself. For an interstitial, "no" is played as a failed
// load, while the other two kinds just have their availability set.
AdCommandOutcome fill(ScriptedAdService& ads, const ScriptLine& line) {
    const char* usage = "usage: ad-fill interstitial|rewarded|banner yes|no";
    if (line.words.size() != 3) return malformed(usage);
    const std::string& kind = line.words[1].text;
    const std::string& answer = line.words[2].text;
    if (answer != "yes" && answer != "no") return malformed(usage);
    const bool yes = answer == "yes";
    if (kind == "interstitial") {
        if (yes)
            ads.setInterstitialReady(true);
        else
            ads.failInterstitialLoad();
    } else if (kind == "rewarded") {
        ads.setRewardedVideoAvailable(yes);
    } else if (kind == "banner") {
        ads.setBannerFills(yes);
    } else {
        return malformed(usage);
    }
    return {};
}

AdCommandOutcome finish(ScriptedAdService& ads, const ScriptLine& line) {
    const char* usage = "usage: ad-finish rewarded complete|skipped|failed";
    if (line.words.size() != 3 || line.words[1].text != "rewarded") return malformed(usage);
    const std::string& how = line.words[2].text;
    if (how != "complete" && how != "skipped" && how != "failed") return malformed(usage);
    // An empty optional compares unequal to a format, so no ad at all fails here too and is
    // described as "no ad on screen".
    if (ads.shownAd() != AdFormat::RewardedVideo) return failed("a rewarded video on screen", describe(ads.shownAd()));
    if (how == "complete")
        ads.completeRewardedVideo();
    else if (how == "skipped")
        ads.skipRewardedVideo();
    else
        ads.failRewardedVideo();
    return {};
}

// Takes the base type because closing works on both services.
AdCommandOutcome close(AdService& service, const ScriptLine& line) {
    if (line.words.size() != 1) return malformed("usage: ad-close");
    if (auto* local = dynamic_cast<LocalAdService*>(&service)) {
        if (!local->shownAd()) return failed("an ad on screen", "none");
        local->closeShownAd();
        return {};
    }
    // Right only because runAdCommand passes either a local service, dealt with above, or one it
    // has already found to be scripted. Another caller or a third kind of service would need a
    // check here.
    auto& ads = static_cast<ScriptedAdService&>(service);
    // With no ad on screen, value_or leads to the interstitial case, which looks again and reports
    // the failure.
    switch (ads.shownAd().value_or(AdFormat::Interstitial)) {
    case AdFormat::Interstitial:
        if (!ads.shownAd()) return failed("an ad on screen", "none");
        ads.closeInterstitial();
        break;
    // Closing a rewarded video counts as skipping it; "ad-finish rewarded complete" plays it to
    // the end.
    case AdFormat::RewardedVideo: ads.skipRewardedVideo(); break;
    case AdFormat::OfferWall: ads.closeOfferWall(); break;
    }
    return {};
}

}  // namespace

bool isAdCommand(const std::string& name) { return name == "ad-fill" || name == "ad-finish" || name == "ad-close"; }

// The line must have at least one word; runScript skips blank lines before they get here.
AdCommandOutcome runAdCommand(Engine& engine, const ScriptLine& line) {
    const std::string& name = line.words[0].text;
    AdService* service = engine.service<AdService>();
    if (!service) return malformed("'" + name + "' needs an ad service, which this build does not install");
    // The one command the local service can answer. The others fall through to the check below,
    // whose message names the option to use.
    if (name == "ad-close" && dynamic_cast<LocalAdService*>(service)) return close(*service, line);
    auto* scripted = dynamic_cast<ScriptedAdService*>(service);
    if (!scripted) return malformed("'" + name + "' needs the scripted ad service (--ads scripted)");
    if (name == "ad-fill") return fill(*scripted, line);
    if (name == "ad-finish") return finish(*scripted, line);
    return close(*scripted, line);
}

}  // namespace aegis::app
