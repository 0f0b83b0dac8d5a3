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

// The resource update: the full URLs of the zip package and of the one-line
// version file on the maker's update server.
inline constexpr char kUpdatePackageUrl[] = "";
inline constexpr char kUpdateVersionFileUrl[] = "";

// The game-data (leaderboards and cloud saves) and racing endpoints: scheme,
// host and optional port, no trailing slash, like the tracking host.
inline constexpr char kGameDataHost[] = "";
inline constexpr char kRacingHost[] = "";

// The race record store: a record's URL is the prefix followed by its
// percent-encoded file id, for downloading and for uploading.
inline constexpr char kRecordStoreUrl[] = "";
inline constexpr char kRecordUploadUrl[] = "";

// Secrets shared with the maker's servers. These are development placeholders;
// a release build puts the real values here. Never log them.
// The request signing prefix: 8 bytes, as 16 hexadecimal digits ("01234567").
inline constexpr char kSigningPrefixHex[] = "3031323334353637";
// The record upload key: 16 bytes, as 32 hexadecimal digits ("0123456789abcdef").
inline constexpr char kUploadKeyHex[] = "30313233343536373839616263646566";

// The rewarded-video package's configuration: the AdColony zones, tried in
// this order, and the Vungle placement.
inline constexpr const char* kAdColonyZones[] = {"AdColony1", "AdColony2"};
inline constexpr char kVunglePlacement[] = "Vungle1";

}  // namespace PlatformSettings
