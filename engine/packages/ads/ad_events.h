/*
 * Gathers the service's events into one struct per ad format and one struct over them all. Each
 * event carries its payload type and the text that opens its line in logs and recordings.
 * Listeners subscribe to single members, while forEach reaches all of them in a fixed order.
 * AdEvent cannot be copied, so neither can these structs: pass them by reference.
 */
#pragma once
// Every event of the ad service, grouped by ad format.
#include "engine/packages/ads/ad_event.h"
#include "engine/packages/ads/ad_types.h"

namespace aegis {

struct InterstitialEvents {
    AdEvent<> ready{"interstitial ready"};
    // The type argument is what listeners receive, and describe() appends it after the name;
    // events with <> carry nothing and read as the bare name.
    AdEvent<AdError> loadFailed{"interstitial load failed"};
    AdEvent<> opened{"interstitial opened"};
    AdEvent<> showSucceeded{"interstitial show succeeded"};
    AdEvent<AdError> showFailed{"interstitial show failed"};
    AdEvent<> clicked{"interstitial clicked"};
    AdEvent<> closed{"interstitial closed"};
};

struct BannerEvents {
    AdEvent<> loaded{"banner loaded"};
    AdEvent<AdError> loadFailed{"banner load failed"};
    AdEvent<> clicked{"banner clicked"};
    AdEvent<> screenPresented{"banner screen presented"};
    AdEvent<> screenDismissed{"banner screen dismissed"};
    AdEvent<> leftApplication{"banner left application"};
};

struct RewardedVideoEvents {
    AdEvent<bool> availabilityChanged{"rewarded video availability changed"};
    AdEvent<> opened{"rewarded video opened"};
    AdEvent<> started{"rewarded video started"};
    AdEvent<> ended{"rewarded video ended"};
    AdEvent<AdPlacement> rewarded{"rewarded video rewarded"};
    AdEvent<AdError> showFailed{"rewarded video show failed"};
    AdEvent<> clicked{"rewarded video clicked"};
    AdEvent<> closed{"rewarded video closed"};
};

struct OfferWallEvents {
    AdEvent<bool> availabilityChanged{"offer wall availability changed"};
    AdEvent<> opened{"offer wall opened"};
    AdEvent<AdError> showFailed{"offer wall show failed"};
    AdEvent<> closed{"offer wall closed"};
};

struct AdEvents {
    InterstitialEvents interstitial;
    BannerEvents banner;
    RewardedVideoEvents rewardedVideo;
    OfferWallEvents offerWall;

    // Calls `visit` with every event, for whatever has to hear all of them.
    template <class Visitor>
    void forEach(Visitor&& visit) {
        // The events are listed by hand, so one added to a struct above has to be added here too,
        // or the recorder would not hear it. Payload types differ, so `visit` must accept any
        // AdEvent, as a lambda taking auto& does.
        auto& i = interstitial;
        visit(i.ready), visit(i.loadFailed), visit(i.opened), visit(i.showSucceeded), visit(i.showFailed),
            visit(i.clicked), visit(i.closed);
        auto& b = banner;
        visit(b.loaded), visit(b.loadFailed), visit(b.clicked), visit(b.screenPresented), visit(b.screenDismissed),
            visit(b.leftApplication);
        auto& r = rewardedVideo;
        visit(r.availabilityChanged), visit(r.opened), visit(r.started), visit(r.ended), visit(r.rewarded),
            visit(r.showFailed), visit(r.clicked), visit(r.closed);
        auto& o = offerWall;
        visit(o.availabilityChanged), visit(o.opened), visit(o.showFailed), visit(o.closed);
    }
};

}  // namespace aegis
