/*
 * Compares each character's distance with the radius once per update and turns the result into
 * enter, stay and exit events. The state map remembers the previous frame's answer per character,
 * which is what separates entering from staying.
 */
#include "characters/TriggerZone.h"

#include "characters/Character.h"
#include "flow/LevelController.h"
#include "util/DVector3.h"

void TriggerZone::DescribeFields(engine::FieldTable<TriggerZone>& f) {
    f.Field("_triggerRadius", &TriggerZone::_triggerRadius);
}

TriggerZone::CharacterTriggerState TriggerZone::StateOf(const Character* character) const {
    if (!character) return CharacterTriggerState::Outside;
    auto found = _characterTriggerStates.find(character->GetInstanceID());
    return found == _characterTriggerStates.end() ? CharacterTriggerState::Outside : found->second;
}

void TriggerZone::Update() {
    // Index, not iterator: a handler may register a character (a spawn) while the walk runs.
    const auto& characters = LevelController::Characters();
    for (size_t i = 0; i < characters.size(); ++i) {
        Character* character = characters[i];
        // A destroyed character ends the walk for this frame.
        if (!character || !character->IsAlive()) break;
        CharacterTriggerState& state =
            _characterTriggerStates.try_emplace(character->GetInstanceID(), CharacterTriggerState::Outside)
                .first->second;
        const bool inside = DVector3::Distance(character, this) <= _triggerRadius;
        // Three frames inside and then one outside give Enter, Stay, Stay, Outside.
        if (inside) {
            if (state == CharacterTriggerState::Outside) {
                // The state is written before the event is raised, here and in the other branches,
                // so a handler that calls StateOf gets the new state.
                state = CharacterTriggerState::Enter;
                OnCharacterEnter.Raise(character);
            } else {
                state = CharacterTriggerState::Stay;
                OnCharacterStay.Raise(character);
            }
        } else if (state != CharacterTriggerState::Outside) {
            state = CharacterTriggerState::Outside;
            OnCharacterExit.Raise(character);
        }
    }
}

HM_REGISTER(TriggerZone);
