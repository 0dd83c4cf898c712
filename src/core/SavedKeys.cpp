/*
 * Builds one fixed table that pairs each saved key with its kind, the value a missing row stands
 * for and a short description. Entries whose key holds {n} or {s} are patterns covering a family
 * of real keys: a field's index turns "FieldData{n}IsOpen" into "FieldData3IsOpen", and a shop
 * unit's key completes "HaveGet{s}". Nothing is read or written here; the table only describes the
 * rows. The keys are spelled out again where they are used, as BuffUnit does with "HaveGet", so
 * both spellings have to change together.
 */
#include "core/SavedKeys.h"

// A default is part of the save format, because a value equal to it is not kept. Changing
// SettingFpsCap from 60 to 30 would switch every player who had 60, since their save has no row to
// say so. The neutral defaults matter too: the output factor starts at "1" and the price factor at
// 1.0 because purchases multiply the one and subtract from the other.
const SaveKeyList& SavedKeys::List() {
    using K = SaveKeyList;
    // Built on the first call and shared by all later ones, so a caller running during static
    // initialisation still gets a complete list.
    static const SaveKeyList list({
        // The wallet.
        K::Text("PlayerCoints", "0", "coins in hand, a decimal amount"),
        K::Text("PlayerTotalCoints", "0", "coins earned since the last sale, a decimal amount"),
        K::Text("PlayerSeeds", "0", "seeds in hand, a decimal amount"),
        K::Float("shopSeedPer", 0.02f, "the seed bonus rate"),
        // Each field, {n} its index 0 to 8.
        K::Int("FieldData{n}IsOpen", 0, "1 when the field is unlocked"),
        K::Int("FieldData{n}SeedCount", 1, "animals on the field"),
        K::Int("FieldData{n}shopProduceHalfTimes", 0, "bought halvings of the period"),
        K::Int("FieldData{n}AnimalID", 0, "the animal shown"),
        K::Text("FieldData{n}currentCoin", "0", "coins waiting on the field, a decimal amount"),
        K::Text("FieldData{n}shopProduceMultiply", "1", "bought output factor, a decimal amount"),
        K::Float("FieldData{n}shopReducePricePer", 1.0f, "bought price factor on animals"),
        K::Int("UnlockField{n}", 0, "1 once the field's unlock was reported"),
        // The clock: no stamp yet means a new player, credited nothing.
        K::TextWithoutDefault("LastTimeDate", "the last tick, milliseconds since the local epoch"),
        // The shops' bought flags, {s} a unit's key (target, effect, price).
        K::Int("HaveGet{s}", 0, "1 when the shop unit was bought"),
        K::Int("ShopSeedBoughtCount", 0,
               "the seed shop's generated offers bought one after another from the first"),
        // The buff posts, {n} a post's index.
        K::Int("NPCBuffLastTimeID", 0, "the post the last guest went to"),
        K::Text("NPCInfoNPCBuffPointUnit{n}", "", "the post's guest, an identity line"),
        K::Text("EndDateNPCBuffPointUnit{n}", "", "when the post's guest leaves, a time stamp"),
        // The tutorial, {s} a step's name.
        K::Int("GuideStep", 0, "the tutorial's step"),
        K::Int("GuideUnit{s}", 0, "a step's state: 0 not begun, 1 begun, 2 finished"),
        // The services.
        K::Text("OnlineConfigDefault", "", "the last good online settings text"),
        K::Int("AnalyticsUpload", 0, "1 when analytics records may be uploaded"),
        K::Int("SellAll", 0, "sales, counted"),
        K::Int("VideoParty", 0, "parties opened by a video, counted"),
        K::Int("VideoNPC", 0, "visitors invited by a video, counted"),
        K::Int("NoTouchShowFullScreenAD", 0, "idle ads shown, counted"),
        // The screens and the world.
        K::Int("PrivacyFirstNeedShow", 1, "1 while the privacy notice is still due"),
        K::Int("NormalCameraSelectID", 0, "the overview view chosen"),
        K::Int("SettingMusicOn", 1, "music on (0 is off)"),
        K::Int("SettingSoundOn", 1, "sound effects on (0 is off)"),
        K::Text("SettingLanguage", "", "the language chosen, Chinese or English"),
        K::Int("SettingShowFps", 0, "1 when the frame rate shows from the start"),
        K::Int("SettingFpsCap", 60, "the window's frame rate, 60 or 30"),
        K::Text("SettingNotation", "", "how amounts are written: Letters, Scientific, Engineering"),
        K::Int("SettingReduceMotion", 0, "1 when the farm keeps still (less motion)"),
        // The statistics page.
        K::Int("StatPlaySeconds", 0, "real seconds played with the game open"),
        K::Int("StatAwaySeconds", 0, "seconds away the clock credited"),
        K::TextWithoutDefault("StatFarmStart", "when this farm began, a time stamp"),
        K::Text("StatCoinsBefore", "0", "coins earned in the farms before this one"),
        K::Text("StatSeedsAll", "0", "seeds every sale gave, a decimal amount"),
        K::Text("StatBestSale", "", "the sale with the most seeds per hour"),
        K::Text("StatSales", "", "the last sales, one a line"),
    });
    // The reference stays valid until the program's statics are destroyed, so callers need no
    // copy.
    return list;
}
