/*
 * Reports an unusable saved value through the store's log; a set of keys already reported,
 * searched before the line is built, holds repeats back for the store's lifetime.
 */
#include "platform/store/SettingsStore.h"

#include "platform/store/SaveStartup.h"

void SettingsStore::ReportOddValue(std::string_view key, std::string_view found,
                                   std::string_view readsAs) {
    if (oddValuesReported.find(key) != oddValuesReported.end()) {
        return;
    }
    oddValuesReported.emplace(key);
    log.Write(StoreLog::Level::Warning, "saved value \"" + SaveStartup::Shown(key) + "\" holds " +
                                            std::string(found) + "; it reads as " +
                                            std::string(readsAs));
}
