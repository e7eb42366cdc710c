// Pictures of the default asset set, painted with the game's own renderer.
#pragma once

#include <string>

// Every picture, under the asset folder root.
bool WritePictures(const std::string& root);
bool WriteLogoPicture(const std::string& path);
