/*
 * Default behaviour shared by actions: starting stores the target, stopping clears it, reverse
 * returns null.
 */
#include "engine/Action.h"

namespace engine {

Action* Action::reverse() const { return nullptr; }

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

FiniteTimeAction* FiniteTimeAction::reverse() const { return nullptr; }

} // namespace engine
