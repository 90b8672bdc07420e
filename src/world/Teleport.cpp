/*
 * Links teleports in pairs and moves a character to the partner's position once it is near enough
 * to this one. Awake settles the link, OnTriggerStay makes the move and enters the character in
 * the partner's list, and the partner's OnTriggerExit takes it out again. Between those two events
 * the list keeps the character from being sent straight back.
 */
#include "world/Teleport.h"

#include <algorithm>

#include "characters/Character.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "util/DVector3.h"

void Teleport::Awake() {
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetIsTrigger(true);
    if (!connectedTeleport) {
        // A partner that points here (and may wake later) links this one back.
        for (Teleport* other : engine::FindObjectsOfType<Teleport>()) {
            if (other != this && other->connectedTeleport.get() == this) connectedTeleport = other;
        }
    }
    if (!connectedTeleport) {
        engine::Debug::LogError("Teleport is't installed");
        return;
    }
    // Completes a one-way link; a partner that already names a teleport keeps its own choice.
    if (!connectedTeleport->connectedTeleport) connectedTeleport->connectedTeleport = this;
}

bool Teleport::HasArrived(const engine::Transform* transform) const {
    return std::any_of(teleportedItems.begin(), teleportedItems.end(),
                       [transform](const auto& item) { return item.get() == transform; });
}

void Teleport::OnTriggerEnter(engine::Collider& other) {
    if (HasArrived(other.transform())) engine::Debug::Log("Teleported succses");
}

void Teleport::OnTriggerStay(engine::Collider& other) {
    if (HasArrived(other.transform())) return;
    auto* character = other.gameObject()->GetComponent<Character>();
    if (!character) return;
    if (DVector3::Distance(this, character) > ReachDistance) return;
    if (!connectedTeleport) return;

    // Recorded before the move, so the partner already counts the character as arrived when its
    // own stay event comes.
    connectedTeleport->teleportedItems.emplace_back(character->transform());
    // The controller is off while the body jumps, so the move is not swept through the level.
    auto* controller = character->GetComponent<engine::CharacterController>();
    if (controller) controller->SetEnabled(false);
    character->transform()->SetPosition(connectedTeleport->transform()->position());
    if (controller) controller->SetEnabled(true);
}

void Teleport::OnTriggerExit(engine::Collider& other) {
    const engine::Transform* transform = other.transform();
    // Entries whose reference has gone empty are dropped along with the one that leaves.
    std::erase_if(teleportedItems,
                  [transform](const auto& item) { return !item || item.get() == transform; });
}

HM_REGISTER(Teleport);
