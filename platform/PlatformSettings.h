#pragma once

// Build settings of the platform services, kept in this one place: the game's
// own identity, the house-ad switch and the maker's server endpoints. An empty
// endpoint means "no server": requests to it fail at once and the game runs on
// offline with what it ships.
namespace PlatformSettings {

// The game's own package id: the store link of the rate button and the key
// under which cross-promotion leaves this game out of its list.
inline constexpr char kGamePackageId[] = "com.quillfen.doctor";

// Whether the house-ad system takes part in banners and interstitials. Off in
// this game: every banner and interstitial comes from the host's ad network.
inline constexpr bool kHouseAdsEnabled = false;

// The maker's tracking endpoint: scheme, host and optional port, no trailing
// slash (e.g. "https://track.example.com"). The path is fixed by the game.
inline constexpr char kTrackingHost[] = "";

// The studio's server of the cross-promotion list ("/recommend/more_android.json"
// below it) and its pictures: scheme, host and optional port, no trailing
// slash. Empty: no list is fetched; the promotion shows what earlier runs
// stored.
inline constexpr char kPromotionHost[] = "";

// The resource update: the full URLs of the zip package and of the one-line
// version file on the maker's update server.
inline constexpr char kUpdatePackageUrl[] = "";
inline constexpr char kUpdateVersionFileUrl[] = "";

// The rewarded-video package's configuration: the AdColony zones, tried in
// this order, and the Vungle placement.
inline constexpr const char* kAdColonyZones[] = {"AdColony1", "AdColony2"};
inline constexpr char kVunglePlacement[] = "Vungle1";

}  // namespace PlatformSettings
