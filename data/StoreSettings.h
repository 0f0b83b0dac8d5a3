#pragma once

// Build settings of the game's save files, kept in this one place.
namespace StoreSettings {

// Key of the progress file's zip encryption. It only keeps casual players from
// editing the save in a text editor; changing it makes every existing save
// unreadable (the game would start from defaults). Never log it.
inline constexpr char kStorePassword[] = "Qf7rT2mK9wXe4";
static_assert(sizeof(kStorePassword) - 1 == 13, "the store password has 13 characters");

}  // namespace StoreSettings
