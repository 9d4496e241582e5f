#pragma once
// Every key of the saved store, exactly as stored. Several spellings look wrong ("senstivity",
// "firsttimelevelselevtion", "loadout1_grnade", "TDMLoose"): they are the stored data of existing
// installations and must not be corrected.
#include <array>
#include <string>
#include <string_view>

#include "store/game_mode.h"

namespace sp::keys {

// Currency and consumables.
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view Gems = "gems";
inline constexpr std::string_view GrenadeCount = "GrenadeCount";
inline constexpr std::string_view MedKitCount = "MedKitCount";

// Progress and unlocks.
inline constexpr std::string_view Mode = "mode";              // menu numbering, not GameMode
inline constexpr std::string_view CurrentMap = "currentmap";  // 0..4
inline constexpr std::string_view UnlockMode = "unlockmode";
inline constexpr std::string_view TdmUnlocked = "tdmunlocked";
inline constexpr std::string_view GunGameUnlocked = "gungameunlocked";
inline constexpr std::string_view PlayerLevel = "playerlevel";  // float 0..1
inline constexpr std::string_view LevelComplete = "levelcomplete";

// Statistics.
inline constexpr std::string_view EnemyBotsKilled = "EnemyBotsKilled";
inline constexpr std::string_view FriendlyBotsKilled = "FriendlyBotsKilled";
inline constexpr std::string_view HeadshotKills = "HeadshotKills";
inline constexpr std::string_view PlayerDeaths = "PlayerDeaths";
inline constexpr std::string_view MaxKillStreak = "MaxKillStreak";
inline constexpr std::string_view TdmWins = "TDMWins";
inline constexpr std::string_view TdmLoose = "TDMLoose";
inline constexpr std::string_view HighScore = "HighScore";              // never written
inline constexpr std::string_view LevelsCompleted = "LevelsCompleted";  // levels won

// Settings (floats unless noted).
inline constexpr std::string_view MuteSound = "MuteSound";  // master volume, not a mute flag
inline constexpr std::string_view Music = "music";
inline constexpr std::string_view Sensitivity = "senstivity";  // readers use 10 x value
inline constexpr std::string_view CameraSensitivity = "CameraSensitivity";
inline constexpr std::string_view AutoShoot = "autoshoot";          // int
inline constexpr std::string_view AutoAimAssist = "autoAimAssist";  // int
inline constexpr std::string_view TextColor = "textcolor";          // int

// Loadout and gun shop.
inline constexpr std::string_view FirstItem = "firstitem";
inline constexpr std::string_view SecondItem = "seconditem";
inline constexpr std::string_view ThirdItem = "thirditem";
inline constexpr std::string_view FourthItem = "fourthitem";
inline constexpr std::string_view FifthItem = "fifthitem";
// The equipped gun of shop categories 0..4, in category order.
inline constexpr std::array<std::string_view, 5> LoadoutItems = {FirstItem, SecondItem, ThirdItem,
                                                                 FourthItem, FifthItem};
inline constexpr std::string_view FirstTimeGunSelection = "FirstTimeGunSelection";
inline constexpr std::string_view TryGun = "trygun";    // weapon index of the gun on trial
inline constexpr std::string_view TryOnce = "tryonce";  // 1 while "tryoncemap" runs
inline constexpr std::string_view Loadout1Gun = "loadout1_gun";
inline constexpr std::string_view Loadout1Handgun = "loadout1_handgun";
inline constexpr std::string_view Loadout1Smg = "loadout1_smg";
inline constexpr std::string_view Loadout1Grenade = "loadout1_grnade";

// First-run and tutorial flags.
inline constexpr std::string_view FirstTime = "FirstTime";
inline constexpr std::string_view FirstTimeMode0 = "Firsttimemode0";  // absent reads 1; 3 = done
inline constexpr std::string_view FirstTimeLevelSelection = "firsttimelevelselevtion";  // absent 1
inline constexpr std::string_view FirstTimeProfile = "firsttimeprofile";
inline constexpr std::string_view StartingTutorial = "starting_tutorial";
inline constexpr std::string_view GunTutorial = "gun_tutorial";  // 3 = finished
inline constexpr std::string_view TdmTutorial = "tdmtutorial";   // absent reads 1; 3 = seen

// Profile and pop-ups.
inline constexpr std::string_view MenuPlayerName = "playername";     // header's profile button
inline constexpr std::string_view ProfilePlayerName = "PlayerName";  // statistics view's input
inline constexpr std::string_view Avatar = "avatar";
inline constexpr std::string_view PlayerAvatar = "PlayerAvatar";
inline constexpr std::string_view RatePromptThree = "three";
inline constexpr std::string_view RatePromptSeven = "seven";

// Prefixes of the composed keys; the functions below build the full keys.
inline constexpr std::string_view UnlockLevelsPrefix = "UnlockLevels";
inline constexpr std::string_view GunPrefix = "Gun";
inline constexpr std::string_view GunLowerPrefix = "gun";
inline constexpr std::string_view GunAccPrefix = "GunAcc";
inline constexpr std::string_view GunDmgPrefix = "GunDmg";
inline constexpr std::string_view GunThrdPrefix = "GunThrd";
inline constexpr std::string_view GunTryOncePrefix = "Gun_TryOnce";

// The two quick guns owned from the first run on: quick_gun(0) and quick_gun(1).
inline constexpr std::string_view QuickGun0 = "Gun0";
inline constexpr std::string_view QuickGun1 = "Gun1";

// Parts are concatenated with nothing between them, so different families can share a key:
// gun(1, 0) and quick_gun(10) are both "Gun10", which the game relies on.

// "UnlockLevels" + map (1..5) + mode name: unlock_levels(1, Campaign) is "UnlockLevels1Campaign".
std::string unlock_levels(int map, GameMode mode);
// Gun shop ownership: "Gun" + category + index, gun(2, 3) is "Gun23".
std::string gun(int category, int index);
// Quick gun screen ownership: "Gun" + index.
std::string quick_gun(int index);
// Equipped mark of the shop: "gun" + category + index.
std::string gun_lower(int category, int index);
// Shop ratings (floats): "GunAcc" / "GunDmg" / "GunThrd" + category + index.
std::string gun_acc(int category, int index);
std::string gun_dmg(int category, int index);
std::string gun_thrd(int category, int index);
// Coin purchase mark: the index within the category twice, gun_try_once(3) is "Gun_TryOnce33".
std::string gun_try_once(int index);

}  // namespace sp::keys
