#pragma once

namespace lumi {

class DisplayFactories;
class SceneGameContext;

// The class name by which the host screens make the ad panel, with the arguments
// {"placement": "LobbyHUD" | "SlotSideBar" | "Store"}; without a placement none is made.
inline constexpr const char* IRON_SOURCE_AD_VIEW_CLASS = "IronSourceAdView";

// Registers the social library's screens made by name.
void registerSocialViews(DisplayFactories& views);

// Adds to the composition root's start-up steps the bindings of the social library: the
// device's second step ("mobileStartup1") binds IFacebookService to MobileFacebookService over
// the run's SDK, made on first use (the root's init makes it before the network check), and
// the two permission-login signals, the permission utilities and the request-kind lookup as
// single instances, and rebinds IAdService to IronSourceAdService and IAdjustService to
// AdjustService over the run's ad and attribution SDKs (the nulls when the run has none),
// which the last common step creates and starts, IAppRatingService to MobileAppRatingService,
// and the push and deep-link services (see bindDeviceLinkServices); the first common step
// registers the HUD bars' rating pop-up "RateAppView" and the ad panel "IronSourceAdView" by
// name, and the casino wiring pairs the pop-up with RateAppMediator and binds the viral
// services (see bindViralServices); the last common step maps the ad panel's mediator.
void addSocialStartupBindings(SceneGameContext& context);

}  // namespace lumi
