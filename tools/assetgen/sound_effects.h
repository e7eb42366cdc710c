// The 69 sound effects of the default asset set.
#pragma once

#include <string>

#include "assetgen/synth.h"

// The effect of one SoundId (empty for an id without a file).
Signal SynthesizeEffect(int soundId);
// The five voice cues: espeak-ng when it is installed, else a synthesized
// vowel glide.
Signal SynthesizeVoiceStandIn(int soundId);
bool WriteSoundEffects(const std::string& root);
