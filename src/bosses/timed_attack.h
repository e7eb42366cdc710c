// The timed attacks of the bosses, as the object world calls them.
#pragma once

// Marks the running timed attack as failed; nothing when it has no time left.
void FailTimedAttack();
