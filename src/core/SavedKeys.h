#pragma once

#include "platform/store/SaveKeyList.h"

// Every key the game saves, with its kind and the default a missing key reads as, in one
// place: the save keeps only what differs from these (see PlayerPrefs), and tools that read a
// save look missing keys up here. A reader in the game reads with the same default.
class SavedKeys {
public:
    SavedKeys() = delete;

    static const SaveKeyList& List();
};
