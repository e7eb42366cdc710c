// Pictures of the default asset set, painted with the game's own renderer.
#pragma once

#include <string>

bool WriteLogoPicture(const std::string& path);
