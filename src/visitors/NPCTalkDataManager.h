#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/engine/l10n/LocalText.h"

// The visitors' names and talk lines, read from two shipped texts when the manager is created
// (before any visitor appears). A name is one character of the name text said twice (乐乐);
// a talk group is what one visitor says when tapped while walking and while sitting on a post.
// In English a visitor goes by a name of the English name list (one a line): the one at the
// place of its name's character in the name text, so a visitor keeps its English name across
// restarts and language switches while its saved identity keeps the Chinese one.
//
// Talk table: the seed shop table's line rules (line feed, carriage return or both end a line);
// a line with at least two ";"-separated fields is a group, walking line first, then the buff
// post line; further fields are ignored, other lines skipped.
class NPCTalkDataManager : public SingletonComponent<NPCTalkDataManager> {
public:
    struct TalkGroup {
        std::string walkTalk;
        std::string buffTalk;
        bool operator==(const TalkGroup&) const = default;
    };

    std::string nameTextAsset;     // the name text, configured by the scene
    std::string talkTextAsset;     // the talk table
    std::string englishNameAsset;  // the English names, one a line
    std::vector<TalkGroup> talkGroupList;

    // The groups of a talk table, in file order.
    static std::vector<TalkGroup> ParseTalkTable(std::string_view text);
    // The name syllables of a name text: its characters, each a whole UTF-8 sequence, leaving
    // out blanks and line breaks (the text may be wrapped), ";" (it would cut an identity line)
    // and bytes that are not UTF-8.
    static std::vector<std::string> NameCharacters(std::string_view text);

    // The names of an English name list: its lines, blanks around them cut, empty ones left out.
    static std::vector<std::string> EnglishNames(std::string_view text);

    // Fills talkGroupList from talkTextAsset (done once when the manager is created).
    void ReadTalkData();
    // A character of the name text, doubled. Like the game always did, the draw leaves out the
    // text's last character, so a text of one or two characters always gives its first one.
    // Empty while the name text holds no character.
    std::string GetRandomName() const;
    const std::vector<std::string>& nameCharacters() const { return nameText; }
    // A visitor's name as the player reads it: the Chinese name, or its English one. A name
    // whose character is not in the name text (content that changed since it was saved) gets
    // an English name all the same, always the same one.
    LocalText NameText(std::string_view showName) const;
    std::string EnglishName(std::string_view showName) const;
    const std::vector<std::string>& englishNames() const { return englishNames_; }

protected:
    void Awake() override;

private:
    std::vector<std::string> nameText;  // the name text, one character an entry
    std::vector<std::string> englishNames_;
};
