// Sound effects and music of the default asset set.
#pragma once

#include <string>

bool WriteSoundsAndMusic(const std::string& root);
