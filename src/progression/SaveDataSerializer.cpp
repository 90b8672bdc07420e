/*
 * Turns the profile record into a JSON tree and back, using paired ToJson and Read overloads whose
 * keys must match: a key changed on one side only is ignored on reading, and its value falls back
 * to the default. Reading walks the document with ObjectReader, which carries the JSON pointer of
 * the place it has reached so that an error can name it. It overwrites a record that already holds
 * its defaults. A value of the wrong kind throws SaveFormatError from any depth, and the
 * half-filled record is dropped with it.
 */
#include "progression/SaveDataSerializer.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace Hollowmere::SaveSystem::V1 {
namespace {

using Json = nlohmann::ordered_json;

// A float written through double would show its binary tail (0.1f as 0.10000000149011612).
Json ShortestNumber(float value) {
    char buffer[32];
    // Writes the fewest digits that still identify the float, without a terminator; strtod needs
    // the one added below.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    // For 0.1f the text "0.1" becomes the double nearest to 0.1, which the JSON dump prints as 0.1
    // again.
    return Json(std::strtod(buffer, nullptr));
}

Json ToJson(const Equipment::EquipmentSaveObject& item) {
    return Json{{"name_key", item._nameKey}, {"level", item._level}};
}

Json ToJson(const std::vector<Equipment::EquipmentSaveObject>& items) {
    // Starting from an array keeps an empty list as []. A default Json is null, and a null
    // "on_player_items" would read back as no list at all.
    Json list = Json::array();
    for (const auto& item : items) list.push_back(ToJson(item));
    return list;
}

Json ToJson(const Equipment::EquipmentData& equipment) {
    Json object;
    object["inventory"] = ToJson(equipment._playerItemsInventory);
    // Null stands for no list and [] for an empty one; Read restores the same difference.
    object["on_player_items"] = equipment._onPlayerItems ? ToJson(*equipment._onPlayerItems) : Json(nullptr);
    return object;
}

Json ToJson(const ProgressData& progress) {
    // Must be an array even with no levels, since ForEach rejects null.
    Json levels = Json::array();
    for (const LevelData& level : progress.Levels)
        levels.push_back(Json{{"id", level.Id}, {"stars", level.Stars}});
    const GameplaySessionData& session = progress.GameplaySession;
    // ordered_json keeps insertion order, so the order of these assignments is the order of the
    // keys in the file.
    Json object;
    object["levels"] = std::move(levels);
    object["currentLevel"] = progress.CurrentLevelId;
    object["openedChests"] = progress.OpenedChests;
    object["keys"] = progress.Keys;
    object["penaltyTime"] = ShortestNumber(progress.PenaltyTime);
    object["gameplaySessionStarted"] = progress.GameplaySessionStarted;
    object["gameplaySessionStartTime"] = progress.GameplaySessionStartTime;
    object["gameplaySession"] = Json{{"haveSession", session.HaveSession},
                                     {"levelId", session.LevelId ? Json(*session.LevelId) : Json(nullptr)},
                                     {"roundIndex", session.RoundIndex}};
    return object;
}

Json ToJson(const LevelingData& leveling) {
    // "Abilities" keeps its capital: stored files have it so.
    return Json{
        {"experience", leveling.Experience}, {"level", leveling.Level}, {"Abilities", leveling.Abilities}};
}

// Reads one object of the tree; every key it does not know is left alone.
class ObjectReader {
public:
    // Only a reference to the object is kept, so the parsed document must outlive this reader and
    // the nested ones made from it. An empty pointer means the root.
    ObjectReader(const Json& object, std::string pointer) : _object(object), _pointer(std::move(pointer)) {
        if (!object.is_object()) Fail(_pointer, "an object");
    }

    // An absent key leaves `target` as it was, which is how defaults survive. The kind is checked
    // strictly: 5.0 is refused although its value is whole.
    void Int(const char* key, int& target) const {
        const Json* value = Find(key);
        if (!value) return;
        if (!value->is_number_integer()) Fail(PointerOf(key), "a whole number");
        // Large unsigned values are capped before the cast. Otherwise 18446744073709551615 would
        // turn into -1 and pass the range check below; capped, it is far above the int limit and
        // fails.
        const auto number = value->is_number_unsigned()
                                ? static_cast<int64_t>(std::min<uint64_t>(value->get<uint64_t>(), INT64_MAX))
                                : value->get<int64_t>();
        // 2147483647 is still accepted, 2147483648 is not.
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            Fail(PointerOf(key), "a 32-bit whole number");
        target = static_cast<int>(number);
    }

    void Float(const char* key, float& target) const {
        const Json* value = Find(key);
        if (!value) return;
        // Whole numbers pass too, so a stored 3 reads as 3.0f.
        if (!value->is_number()) Fail(PointerOf(key), "a number");
        target = value->get<float>();
    }

    void Bool(const char* key, bool& target) const {
        const Json* value = Find(key);
        if (!value) return;
        if (!value->is_boolean()) Fail(PointerOf(key), "true or false");
        target = value->get<bool>();
    }

    void String(const char* key, std::string& target) const {
        const Json* value = Find(key);
        if (!value) return;
        if (!value->is_string()) Fail(PointerOf(key), "a string");
        target = value->get<std::string>();
    }

    void NullableString(const char* key, std::optional<std::string>& target) const {
        const Json* value = Find(key);
        if (!value) return;
        // Null clears the target, while an absent key leaves it alone.
        if (value->is_null()) {
            target.reset();
            return;
        }
        std::string text;
        // Leaves the kind check to String; the target is assigned only after that has passed.
        String(key, text);
        target = std::move(text);
    }

    void Strings(const char* key, std::vector<std::string>& target) const {
        // Elements are appended, so the target has to be empty beforehand, or stored entries would
        // follow the old ones.
        ForEach(key, [&](const Json& item, const std::string& pointer) {
            if (!item.is_string()) Fail(pointer, "a string");
            target.push_back(item.get<std::string>());
        });
    }

    // Calls `read` with each element and its pointer; the elements fill the list made on construction.
    template <typename Read>
    void ForEach(const char* key, Read read) const {
        const Json* value = Find(key);
        if (!value) return;
        if (!value->is_array()) Fail(PointerOf(key), "an array");
        const std::string pointer = PointerOf(key);
        // The element's index becomes the last part of its pointer, as in
        // "/player/progress/levels/2".
        for (size_t i = 0; i < value->size(); ++i) read((*value)[i], pointer + "/" + std::to_string(i));
    }

    // A nested object, or none when the key is absent.
    std::optional<ObjectReader> Object(const char* key) const {
        // Null does not count as absent here: the nested reader's constructor refuses it because
        // it is not an object.
        const Json* value = Find(key);
        if (!value) return std::nullopt;
        return ObjectReader(*value, PointerOf(key));
    }

    // Returns null only for an absent key. A stored JSON null gives a valid pointer to a null
    // value, and callers that accept null must test for it.
    const Json* Find(const char* key) const {
        auto found = _object.find(key);
        return found == _object.end() ? nullptr : &*found;
    }

    // Keys of the layout hold no '~' or '/', so they need no escaping.
    std::string PointerOf(const char* key) const { return _pointer + "/" + key; }

    [[noreturn]] static void Fail(const std::string& pointer, const char* expected) {
        // The root's own pointer is empty, so it is shown as "/" to keep the message readable.
        throw SaveFormatError("expected " + std::string(expected) + " at " +
                              (pointer.empty() ? "/" : pointer));
    }

private:
    const Json& _object;
    std::string _pointer;
};

// An item lacking either key is still returned, with that field at its default.
Equipment::EquipmentSaveObject ReadItem(const Json& value, const std::string& pointer) {
    ObjectReader reader(value, pointer);
    Equipment::EquipmentSaveObject item;
    reader.String("name_key", item._nameKey);
    reader.Int("level", item._level);
    return item;
}

std::vector<Equipment::EquipmentSaveObject> ReadItems(const ObjectReader& reader, const char* key) {
    std::vector<Equipment::EquipmentSaveObject> items;
    reader.ForEach(
        key, [&](const Json& item, const std::string& pointer) { items.push_back(ReadItem(item, pointer)); });
    return items;
}

void Read(const ObjectReader& reader, Equipment::EquipmentData& equipment) {
    const Json* inventory = reader.Find("inventory");
    // A null inventory is treated like an absent one and leaves the list as it is; without this
    // test ForEach would throw.
    if (inventory && !inventory->is_null()) equipment._playerItemsInventory = ReadItems(reader, "inventory");
    if (const Json* equipped = reader.Find("on_player_items")) {
        // Null is a meaningful value here and removes the list, unlike for the inventory.
        if (equipped->is_null())
            equipment._onPlayerItems.reset();
        else
            equipment._onPlayerItems = ReadItems(reader, "on_player_items");
    }
}

void Read(const ObjectReader& reader, GameplaySessionData& session) {
    reader.Bool("haveSession", session.HaveSession);
    reader.NullableString("levelId", session.LevelId);
    reader.Int("roundIndex", session.RoundIndex);
}

void Read(const ObjectReader& reader, ProgressData& progress) {
    reader.ForEach("levels", [&](const Json& item, const std::string& pointer) {
        ObjectReader level(item, pointer);
        // A fresh record for each element keeps one level's stars from carrying over to the next
        // when "stars" is missing.
        LevelData record;
        level.String("id", record.Id);
        level.Int("stars", record.Stars);
        progress.Levels.push_back(std::move(record));
    });
    reader.String("currentLevel", progress.CurrentLevelId);
    reader.Strings("openedChests", progress.OpenedChests);
    reader.Strings("keys", progress.Keys);
    reader.Float("penaltyTime", progress.PenaltyTime);
    reader.Bool("gameplaySessionStarted", progress.GameplaySessionStarted);
    reader.Int("gameplaySessionStartTime", progress.GameplaySessionStartTime);
    if (auto session = reader.Object("gameplaySession")) Read(*session, progress.GameplaySession);
}

void Read(const ObjectReader& reader, LevelingData& leveling) {
    reader.Int("experience", leveling.Experience);
    reader.Int("level", leveling.Level);
    reader.Strings("Abilities", leveling.Abilities);
}

void Read(const ObjectReader& reader, PlayerData& player) {
    // The equipment key ends in a blank: stored files have it so, and without it no equipment is found.
    if (auto equipment = reader.Object("equipment ")) Read(*equipment, player.Equipment);
    reader.Int("saveTime", player.SaveTime);
    // Without a wallet or its "coins" key, the balance stays at the 1000 set by PlayerData's
    // constructor.
    if (auto wallet = reader.Object("wallet")) wallet->Int("coins", player.Wallet.Coins);
    if (auto progress = reader.Object("progress")) Read(*progress, player.Progress);
    if (auto leveling = reader.Object("leveling")) Read(*leveling, player.Leveling);
}

}  // namespace

nlohmann::ordered_json SaveDataSerializer::ToJson(const SaveData& data) {
    const PlayerData& player = data.Player;
    Json playerObject;
    // The V1:: prefix is needed: inside this class the plain name ToJson finds the member function
    // and hides the overloads above.
    playerObject["equipment "] = V1::ToJson(player.Equipment);
    playerObject["saveTime"] = player.SaveTime;
    playerObject["wallet"] = Json{{"coins", player.Wallet.Coins}};
    playerObject["progress"] = V1::ToJson(player.Progress);
    playerObject["leveling"] = V1::ToJson(player.Leveling);
    Json root;
    root["saveVersion"] = data.SaveVersion;
    root["player"] = std::move(playerObject);
    return root;
}

SaveData SaveDataSerializer::FromJson(const nlohmann::ordered_json& document) {
    ObjectReader root(document, "");
    // Built with the defaults first, so a document without "player" yields a new profile.
    SaveData data;
    // The version is kept as read, and ToJson writes that same number back.
    root.Int("saveVersion", data.SaveVersion);
    if (auto player = root.Object("player")) Read(*player, data.Player);
    return data;
}

}  // namespace Hollowmere::SaveSystem::V1
